#include "platform/print/server_failure.h"

#include <cerrno>
#include <initializer_list>

namespace pf::print {

namespace {

struct Refusal {
    std::initializer_list<ipp_status_t> statuses;
    const char16_t* text; // %1: the printer
};

const Refusal kRefusals[] = {
    {{IPP_STATUS_ERROR_NOT_FOUND}, u"打印机“%1”不存在。"},
    {{IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS}, u"打印机“%1”不接受打印任务。"},
    {{IPP_STATUS_ERROR_PRINTER_IS_DEACTIVATED}, u"打印机“%1”已停用。"},
    {{IPP_STATUS_ERROR_FORBIDDEN}, u"打印服务不允许这台电脑打印。"},
    {{IPP_STATUS_ERROR_NOT_AUTHENTICATED, IPP_STATUS_ERROR_NOT_AUTHORIZED, IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED,
      IPP_STATUS_ERROR_CUPS_ACCOUNT_AUTHORIZATION_FAILED, IPP_STATUS_ERROR_CUPS_UPGRADE_REQUIRED},
     u"打印服务要求登录，无法打印。"},
    {{IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED}, u"打印机“%1”不能打印这种文档。"},
    {{IPP_STATUS_ERROR_REQUEST_ENTITY}, u"打印任务太大，打印服务不接受。"},
    {{IPP_STATUS_ERROR_BUSY, IPP_STATUS_ERROR_SERVICE_UNAVAILABLE, IPP_STATUS_ERROR_TEMPORARY,
      IPP_STATUS_ERROR_TOO_MANY_JOBS, IPP_STATUS_ERROR_TOO_MANY_DOCUMENTS, IPP_STATUS_ERROR_CUPS_ACCOUNT_LIMIT_REACHED},
     u"打印服务正忙，暂时不能接受打印任务。"},
};

} // namespace

QString noAnswer() { return QStringLiteral("打印服务没有回应。"); }

QString connectionFailure(int error)
{
    switch (error) {
    case ETIMEDOUT: return noAnswer();
    case EPIPE:
    case ECONNRESET: return QStringLiteral("打印服务中断了连接。");
    default: return QStringLiteral("打印服务没有运行或无法连接。");
    }
}

QString requestFailure(ipp_status_t status, const QString& printer)
{
    if (status == IPP_STATUS_ERROR_NOT_FOUND && printer.isEmpty()) return QStringLiteral("没有可用的打印机。");
    for (const Refusal& refusal : kRefusals)
        for (ipp_status_t s : refusal.statuses)
            if (s == status) return QString::fromUtf16(refusal.text).arg(printer);
    return QStringLiteral("打印服务出错，没有完成这项请求。");
}

} // namespace pf::print
