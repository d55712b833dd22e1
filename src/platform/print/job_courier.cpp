#include "platform/print/job_courier.h"

#include "platform/print/job_delivery.h"
#include "platform/print/ui_wait.h"

namespace pf::print {

namespace {
// Jobs waiting to go out at the most: beyond, the run waits for the printer
// rather than draw ever further ahead of it (and hold all it drew in memory).
constexpr size_t kMostWaiting = 128;
} // namespace

JobCourier::~JobCourier()
{
    {
        const std::lock_guard lock(m_lock);
        m_stop = true;
    }
    m_changed.notify_all();
    if (m_splitter.joinable()) m_splitter.join();
    if (m_deliverer.joinable()) m_deliverer.join();
}

void JobCourier::send(QByteArray document, std::vector<Job> jobs)
{
    {
        std::unique_lock lock(m_lock);
        awaitChange(lock, m_changed, [this] { return m_waiting < kMostWaiting; });
        m_waiting += jobs.size();
        m_parcels.push_back({std::move(document), std::move(jobs)});
        if (!m_splitter.joinable()) {
            m_splitter = std::thread(&JobCourier::splitParcels, this);
            m_deliverer = std::thread(&JobCourier::deliverJobs, this);
        }
    }
    m_changed.notify_all();
}

void JobCourier::refuse(int index, const QString& why)
{
    wait();
    refused(index, why);
}

void JobCourier::wait()
{
    std::unique_lock lock(m_lock);
    awaitChange(lock, m_changed,
                [this] { return m_parcels.empty() && m_jobs.empty() && !m_splitting && !m_delivering; });
}

int JobCourier::printed() const
{
    const std::lock_guard lock(m_lock);
    return m_printed;
}

int JobCourier::firstRefused() const
{
    const std::lock_guard lock(m_lock);
    return m_firstRefused;
}

QString JobCourier::failure() const
{
    const std::lock_guard lock(m_lock);
    return m_failure;
}

void JobCourier::refused(int index, const QString& why)
{
    const std::lock_guard lock(m_lock);
    if (m_firstRefused >= 0) return;
    m_firstRefused = index;
    m_failure = QStringLiteral("打印失败：") + why;
}

void JobCourier::splitParcels()
{
    std::unique_lock lock(m_lock);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stop || !m_parcels.empty(); });
        if (m_parcels.empty()) return;
        Parcel parcel = std::move(m_parcels.front());
        m_parcels.pop_front();
        m_splitting = true;
        lock.unlock();

        std::vector<Document> documents;
        std::vector<PageRange> ranges;
        for (const Job& job : parcel.jobs) ranges.push_back(job.pages);
        QString error;
        const std::vector<QByteArray> parts = splitPdf(parcel.document, ranges, &error);
        // A handful that cannot be split is refused in its turn, after the jobs before it.
        const bool split = parts.size() == ranges.size();
        const QString failure = split ? QString() : QStringLiteral("打印任务无法生成（%1）。").arg(error);
        for (size_t i = 0; i < parcel.jobs.size(); ++i)
            documents.push_back({std::move(parcel.jobs[i]), split ? parts[i] : QByteArray(), failure});

        lock.lock();
        for (Document& document : documents) m_jobs.push_back(std::move(document));
        m_splitting = false;
        m_changed.notify_all();
    }
}

void JobCourier::deliverJobs()
{
    JobDelivery delivery;
    std::unique_lock lock(m_lock);
    for (;;) {
        m_changed.wait(lock, [this] { return (m_stop && !m_splitting && m_parcels.empty()) || !m_jobs.empty(); });
        if (m_jobs.empty()) return;
        Document document = std::move(m_jobs.front());
        m_jobs.pop_front();
        const bool goesOut = m_firstRefused < 0; // after a refusal nothing goes out, out of order
        m_delivering = true;
        lock.unlock();

        QString why = document.failure;
        if (goesOut && why.isEmpty())
            why = delivery.deliver(document.bytes, *document.job.where, document.job.options, document.job.title);
        if (goesOut && !why.isEmpty()) refused(document.job.index, why);

        lock.lock();
        if (goesOut && why.isEmpty()) ++m_printed;
        --m_waiting;
        m_delivering = false;
        m_changed.notify_all();
    }
}

} // namespace pf::print
