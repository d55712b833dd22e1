#include "platform/runtime/message.h"

namespace pf {

MessageObject& message()
{
    static MessageObject object;
    return object;
}

} // namespace pf
