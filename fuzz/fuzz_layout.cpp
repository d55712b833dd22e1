// Any bytes as a layout file: a layout or a clear error, never a crash. A
// layout that loads must save and load back to the same layout.
#include "platform/report/layout/layout_file.h"
#include "platform/report/layout/modify.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace pf::report;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    auto layout = parseLayout(bytes, QStringLiteral("fuzz.psr"), &error);
    if (!layout) {
        if (error.isEmpty()) std::abort();
        return 0;
    }
    const auto again = parseLayout(serializeLayout(*layout), QStringLiteral("again.psr"), &error);
    if (!again || !(*again == *layout)) std::abort();
    describeLayout(*layout, QStringLiteral("datawindow.objects"));
    return 0;
}
