#pragma once
// The message object: one for the whole program. Window parameters and the
// search window's return value pass through stringParm; the report view's
// `other` event finds the window-message number in number.
#include <QString>
#include <optional>

namespace pf {

struct MessageObject {
    std::optional<QString> stringParm;
    std::optional<quint16> number;
    long returnValue = 0; // the default result of a handler
};

MessageObject& message();

} // namespace pf
