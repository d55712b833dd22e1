#include "platform/print/pdf_split.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <new>

namespace pf::print {

std::vector<QByteArray> splitPdf(const QByteArray& source, const std::vector<PageRange>& parts, QString* error)
{
    std::vector<QByteArray> documents;
    try {
        QPDF in;
        in.setSuppressWarnings(true);
        // Read from memory: from a file every object read costs a seek.
        in.processMemoryFile("run", source.constData(), size_t(source.size()));
        const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(in).getAllPages();
        documents.reserve(parts.size());
        for (const PageRange& part : parts) {
            if (part.first < 0 || part.count < 1 || size_t(part.first) + size_t(part.count) > pages.size())
                throw std::runtime_error("page range outside the document");
            QPDF out;
            out.setSuppressWarnings(true);
            out.emptyPDF();
            QPDFPageDocumentHelper pagesOut(out);
            for (int i = part.first; i < part.first + part.count; ++i)
                pagesOut.addPage(pages[size_t(i)], false);
            // The document's title and producer go with every part.
            if (QPDFObjectHandle info = in.getTrailer().getKey("/Info"); info.isDictionary())
                out.getTrailer().replaceKey("/Info", out.copyForeignObject(info));
            QPDFWriter writer(out);
            writer.setMinimumPDFVersion(in.getPDFVersion());
            writer.setOutputMemory();
            // Streams go out as they came in: already compressed, never decoded.
            writer.setDecodeLevel(qpdf_dl_none);
            writer.setCompressStreams(false);
            writer.setObjectStreamMode(qpdf_o_disable);
            writer.write();
            const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
            documents.emplace_back(reinterpret_cast<const char*>(buffer->getBuffer()), qsizetype(buffer->getSize()));
        }
    } catch (const std::bad_alloc&) {
        if (error) *error = QStringLiteral("内存不足");
        return {};
    } catch (const std::exception&) {
        // The library's own account of it is English, for programmers.
        if (error) *error = QStringLiteral("文档无法分成单张");
        return {};
    }
    return documents;
}

} // namespace pf::print
