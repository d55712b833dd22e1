#include "support/bench_goal.h"

#include "support/bench_shop.h"

#include <cstdio>

namespace bench {

bool Goal::metBy(double value) const
{
    switch (bound) {
    case AtMost: return value <= limit;
    case Below: return value < limit;
    case AtLeast: return value >= limit;
    }
    return false;
}

void printAgainstGoal(const QString& what, double value, Goal goal, const QString& unit, int decimals)
{
    static const char* const signs[] = {"<=", "<", ">="};
    const QString suffix = unit.isEmpty() ? QString() : u' ' + unit;
    const bool met = goal.metBy(value);
    const QString line = QStringLiteral("%1: %2%3 (goal %4 %5%3: %6)")
                             .arg(what, QString::number(value, 'f', decimals), suffix,
                                  QString::fromLatin1(signs[goal.bound]), QString::number(goal.limit),
                                  met ? QStringLiteral("met") : QStringLiteral("NOT met"));
    std::printf("%s%s\n", qPrintable(line), met ? "" : qPrintable("; " + loadLine()));
    std::fflush(stdout);
}

} // namespace bench
