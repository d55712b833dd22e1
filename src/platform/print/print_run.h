#pragma once
// A run of print jobs: a batch of labels, or a single print, which is a run
// of one job. Each job stays a job of its own at the printer (a label printer
// cuts after each), but the jobs of a fraction of a second are drawn as the
// pages of one document and handed out page by page: the PDF writer embeds
// each font once for the handful instead of once per label, which is most of
// a one-label job's cost.
//
// A job counts as printed only once it was taken: written whole to the PDF
// file, or accepted by the print server. From the first job that was not
// taken on, the run takes no job and hands out none that it holds, so the
// jobs that went out are always those before it, in order. The jobs are
// handed out beside the drawing (see JobCourier): a refusal is known to the
// run a moment after it happened, and for certain once finish() returns.
#include "platform/print/destination.h"
#include "platform/print/job_courier.h"

#include <QString>
#include <functional>
#include <memory>

class QPrinter;

namespace pf::report {
class Layout;
class DataStore;
} // namespace pf::report

namespace pf::print {

struct PrintResult {
    int code = 1;           // 1 drawn (and handed out, or held by its run); -1 refused or cancelled
    bool cancelled = false;
    QString error;          // why it was refused ("打印失败：…"); empty when it was not
};

// Asked after each page of a job but the last: false stops the job (the user cancelled).
using PageProgress = std::function<bool(int page, int pages)>;

class PrintRun {
public:
    PrintRun();
    ~PrintRun(); // hands out what is held; call finish() to hear of a refusal
    PrintRun(const PrintRun&) = delete;
    PrintRun& operator=(const PrintRun&) = delete;

    // Draws one job: the report's pages as `printer` is set now (its paper
    // applied), for the printer it points to, which the run looks up at its
    // first job and again only when another one is chosen. A job that cannot
    // be drawn or whose printer cannot take it now is refused at once, and so
    // is every job after a refusal; a cancelled job is left out and the run
    // goes on. While the print server is asked (the lookup) or the jobs
    // waiting leave no room, the windows go on; nothing may add to the run
    // meanwhile (see adding()).
    PrintResult add(const report::Layout& layout, const report::DataStore* store, const QString& layoutDir,
                    QPrinter& printer, const PageProgress& progress = {});

    // Hands out every job and returns when all went out, or the printer
    // refused one: empty, or why it refused the first (as failure()). The
    // windows go on meanwhile.
    QString finish();

    // True while add() draws a job or waits for the print server.
    bool adding() const { return m_adding; }

    int jobs() const { return m_jobs; }                  // jobs added
    int printed() const { return m_courier.printed(); }  // jobs taken by the printer
    // The first job that was not printed because it, or one before it, was
    // refused: 0-based in the order added; -1 while none was.
    int firstRefused() const { return m_courier.firstRefused(); }
    QString failure() const { return m_courier.failure(); }

private:
    struct Handful;
    bool refusedBefore() const { return m_courier.firstRefused() >= 0; }
    void refuse(int job, const QString& why);
    void handOut();
    bool startHandful(const QPrinter& printer);

    std::shared_ptr<const Destination> m_where;
    std::unique_ptr<Handful> m_held;
    int m_jobs = 0;
    bool m_adding = false;
    JobCourier m_courier;
};

} // namespace pf::print
