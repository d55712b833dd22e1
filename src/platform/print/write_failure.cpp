#include "platform/print/write_failure.h"

#include <cerrno>

namespace pf::print {

QString writeFailure(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT: return QStringLiteral("磁盘已满");
    case EFBIG: return QStringLiteral("文件太大");
    case EACCES:
    case EPERM: return QStringLiteral("没有写入权限");
    case EROFS: return QStringLiteral("磁盘只能读取，不能写入");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("文件夹不存在");
    case EISDIR: return QStringLiteral("这是一个文件夹");
    case ENOMEM: return QStringLiteral("内存不足");
    case EIO: return QStringLiteral("磁盘读写出错");
    default: return QStringLiteral("无法写入");
    }
}

} // namespace pf::print
