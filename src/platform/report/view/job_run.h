#pragma once
// A run of print jobs (a batch of labels). Each job stays a job of its own at
// the printer (a label printer cuts after each), but the jobs of a fraction of
// a second are drawn as the pages of one document and handed out page by
// page: the PDF writer embeds each font once for the handful instead of once
// per label, which is most of a one-label job's cost.
//
// While a JobRun lives, printReport adds its jobs to it and answers at once;
// a job that the printer refused is reported by the next print of the run (it
// answers -1 with the reason, and so does every print after it) or by finish().
// Jobs after a refused one are dropped, never printed out of order.
#include <QString>
#include <memory>

class QPrinter;

namespace pf::report {

class Layout;
class DataStore;
struct PrintResult;

class JobRun {
public:
    JobRun();
    ~JobRun(); // hands out what is held; a failure then goes unreported: call finish()
    JobRun(const JobRun&) = delete;
    JobRun& operator=(const JobRun&) = delete;

    // Hands out every job held. Empty when every job of the run went out, else
    // the reason of the first refusal, unless a print already answered it.
    QString finish();

    // The innermost run now going on, or nullptr.
    static JobRun* active();

    // The print of one job within the run (printReport's part while a run lives).
    PrintResult add(const Layout& layout, const DataStore* store, const QString& layoutDir, QPrinter& printer);

private:
    struct Held;
    QString handOut();
    std::unique_ptr<QPrinter> m_document;
    std::unique_ptr<Held> m_held;
    JobRun* m_outer = nullptr;
    QString m_failure;
    bool m_failureTold = false;
};

} // namespace pf::report
