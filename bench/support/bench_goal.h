#pragma once
// A benchmark's figure against its goal, printed the same way by every
// benchmark: the figure, the goal and the verdict, and beside a goal not met
// the machine's load, the first thing to rule out before a figure is believed.
#include <QString>

namespace bench {

struct Goal {
    enum Bound { AtMost, Below, AtLeast };
    Bound bound;
    double limit;
    bool metBy(double value) const;
};
inline Goal atMost(double limit) { return {Goal::AtMost, limit}; }
inline Goal below(double limit) { return {Goal::Below, limit}; }
inline Goal atLeast(double limit) { return {Goal::AtLeast, limit}; }

// "<what>: 1.21 (goal <= 1.3: met)", or
// "<what>: 2.18 (goal <= 1.3: NOT met); load average 27.00 (quiet is below 1)".
// `unit` follows the figure and the limit; `decimals` are the figure's.
void printAgainstGoal(const QString& what, double value, Goal goal, const QString& unit = {}, int decimals = 2);

} // namespace bench
