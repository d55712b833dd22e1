#pragma once
// Hands the jobs of a run to their printer beside the drawing, in the order
// given: one thread splits each handful drawn into its jobs' own documents,
// another hands them to the printer one after the other, while the run draws
// its next labels. No step waits for the others but where it has nothing to
// do. What the printer took, and the first job it did not take, are kept here
// for the run to read. Waiting on the user-interface thread (for room among
// the jobs waiting, or for all to be out) lets the windows go on meanwhile.
#include "platform/print/destination.h"
#include "platform/print/pdf_split.h"

#include <QByteArray>
#include <QString>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace pf::print {

struct Job {
    int index = 0;    // in the order the run took its jobs
    PageRange pages;  // within the document drawn
    std::shared_ptr<const Destination> where;
    JobOptions options;
    QString title;
};

class JobCourier {
public:
    JobCourier() = default;
    ~JobCourier(); // hands out everything given first
    JobCourier(const JobCourier&) = delete;
    JobCourier& operator=(const JobCourier&) = delete;

    // Hands out the jobs drawn as the pages of `document`, after everything
    // given before; from a refused job on, none goes out any more.
    void send(QByteArray document, std::vector<Job> jobs);
    // Job `index` was refused before it could be given (the printer could not
    // take it, its pages could not be drawn): after everything given before
    // has been handed out, it is the first refused unless one before it was.
    void refuse(int index, const QString& why);
    // Returns once everything given has been handed out.
    void wait();

    int printed() const;
    int firstRefused() const;
    QString failure() const; // "打印失败：…" of the first refusal; empty while none

private:
    struct Parcel {             // a handful as drawn
        QByteArray document;
        std::vector<Job> jobs;
    };
    struct Document {           // one job as it goes to the printer
        Job job;
        QByteArray bytes;
        QString failure;        // why it cannot go (its handful could not be split)
    };
    void splitParcels();
    void deliverJobs();
    void refused(int index, const QString& why);

    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<Parcel> m_parcels;
    std::deque<Document> m_jobs;
    bool m_splitting = false;
    bool m_delivering = false;
    bool m_stop = false;
    size_t m_waiting = 0;       // jobs given and not yet handed out
    int m_printed = 0;
    int m_firstRefused = -1;
    QString m_failure;
    std::thread m_splitter;
    std::thread m_deliverer;
};

} // namespace pf::print
