#pragma once
// The one painter of the report view: the editing view, preview pages and the
// printer all draw through it, so what is previewed is what prints.
#include "platform/report/render/compute_value.h"
#include "platform/report/render/device_map.h"
#include "platform/report/render/flow.h"

#include <QImage>
#include <QString>
#include <vector>

class QPainter;

namespace pf::report {

class Layout;
class DataStore;
struct LayoutObject;

struct PaintOptions {
    DeviceMap map;
    bool screen = true;        // selected rows and the current row show on screen only
    long currentRow = 0;
    PageInfo page;
    QString layoutDir;         // pictures are found relative to the layout file
};

class ReportPainter {
public:
    ReportPainter(const Layout& layout, const DataStore* store, ComputeCache& cache);

    // Draw placed bands. Detail and summary bands are clipped to `detailClip`
    // (device coordinates) when it is not empty.
    void paint(QPainter& painter, const std::vector<PlacedBand>& bands, const PaintOptions& options,
               const QRectF& detailClip = QRectF()) const;
    void paintBand(QPainter& painter, const PlacedBand& band, const PaintOptions& options) const;
    void paintObject(QPainter& painter, const LayoutObject& object, const PlacedBand& band,
                     const PaintOptions& options) const;

    // The text an object shows in a row (text, column or compute), as drawn.
    QString objectText(const LayoutObject& object, long row, const PageInfo& page) const;

private:
    void paintGridLines(QPainter& painter, const PlacedBand& band, const PaintOptions& options) const;
    void paintTextBox(QPainter& painter, const LayoutObject& object, const QRectF& box,
                      const QString& text, const PaintOptions& options, bool selected) const;

    const Layout& m_layout;
    const DataStore* m_store;
    ComputeCache& m_cache;
};

// Pictures by full path, loaded once and reloaded when the file changes.
QImage pictureFor(const QString& path);
// The full path of a picture object's file: relative names are under the layout's folder.
QString picturePath(const QString& layoutDir, const QString& filename);

} // namespace pf::report
