// The workbook reader: a short-lived process that the program starts for each
// workbook it imports. It reads the file named by its one argument and writes
// the rows of its worksheet on standard output (platform/office/
// sheet_protocol.h). Whatever a damaged file does to it, it does here, within
// the limits below, and never to the program with the user's unsaved rows.
#include "platform/office/sheet_protocol.h"
#include "platform/office/xls_reader/worksheet.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using sheet_protocol::SheetRefusal;

constexpr rlim_t kCpuSeconds = 20;
constexpr rlim_t kBaseMemory = rlim_t(512) << 20;

void limit(int resource, rlim_t value)
{
    const rlimit l{value, value};
    setrlimit(resource, &l);
}

// Sanitizer builds reserve far more address space than any file needs.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer) || __has_feature(memory_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

// No core files, bounded time, and memory in proportion to the file.
void limitSelf(off_t fileSize)
{
    limit(RLIMIT_CORE, 0);
    limit(RLIMIT_CPU, kCpuSeconds);
    if (!kSanitized) limit(RLIMIT_AS, kBaseMemory + rlim_t(fileSize) * 8);
}

// Everything goes out in large writes; a reader that went away ends the process.
class Output {
public:
    ~Output() { flush(); }
    void bytes(const void* p, size_t n)
    {
        if (n == 0) return;
        if (m_used + n > m_capacity) {
            flush();
            if (n > m_capacity) m_buffer.reset(new uint8_t[m_capacity = n]);
        }
        std::memcpy(m_buffer.get() + m_used, p, n);
        m_used += n;
    }
    void u16(uint16_t v) { bytes(&v, 2); } // the build targets are little-endian
    void u32(uint32_t v) { bytes(&v, 4); }
    void flush()
    {
        for (size_t done = 0; done < m_used;) {
            const ssize_t n = write(STDOUT_FILENO, m_buffer.get() + done, m_used - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) _exit(3);
            done += size_t(n);
        }
        m_used = 0;
    }

private:
    // As much as the pipe to the program holds at once.
    size_t m_capacity = 1 << 20;
    std::unique_ptr<uint8_t[]> m_buffer{new uint8_t[m_capacity]};
    size_t m_used = 0;
};

class AnswerRows : public xls::RowSink {
public:
    explicit AnswerRows(Output& out) : m_out(out) {}
    void sheet(std::u16string_view name) override
    {
        name = name.substr(0, sheet_protocol::kMaxSheetName);
        m_out.u16(sheet_protocol::kSheetTag);
        m_out.u16(0);
        m_out.u32(uint32_t(name.size()));
        m_out.bytes(name.data(), name.size() * 2);
    }
    void row(uint32_t number, const std::vector<std::u16string_view>& fields) override
    {
        m_out.u16(sheet_protocol::kRowTag);
        m_out.u16(uint16_t(fields.size()));
        m_out.u32(number);
        for (std::u16string_view f : fields) {
            m_out.u32(uint32_t(f.size()));
            m_out.bytes(f.data(), f.size() * 2);
        }
        ++m_rows;
    }
    uint32_t rows() const { return m_rows; }

private:
    Output& m_out;
    uint32_t m_rows = 0;
};

// The file's bytes, mapped; empty when it cannot be read.
xls::Bytes mapFile(const char* path)
{
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat st;
    void* mapped = MAP_FAILED;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        limitSelf(st.st_size);
        mapped = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    }
    close(fd);
    if (mapped == MAP_FAILED) return {};
    return xls::Bytes(static_cast<const uint8_t*>(mapped), size_t(st.st_size));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    Output out;
    out.bytes(sheet_protocol::kMagic, sizeof sheet_protocol::kMagic);
    const xls::Bytes file = mapFile(argv[1]);
    AnswerRows rows(out);
    xls::Damage damage;
    const std::optional<SheetRefusal> refused =
        file.empty() ? SheetRefusal::CannotOpen : xls::readWorksheet(file, rows, &damage);
    // What showed the damage, for whoever runs the reader by hand.
    if (damage.why) std::fprintf(stderr, "tivoma-xls-reader: damaged: %s (workbook stream offset %zu)\n", damage.why, damage.at);
    if (refused) {
        out.u16(sheet_protocol::kRefusalTag);
        out.u16(uint16_t(*refused));
        out.u32(0);
    } else {
        out.u16(sheet_protocol::kEndTag);
        out.u16(0);
        out.u32(rows.rows());
    }
    return 0;
}
