#pragma once
// Window lookup by title, across processes. Every open top-level window of the
// program holds a per-title lock file in the user's runtime directory; a lookup
// asks whether a live process holds that title. Works on X11, Wayland and
// offscreen alike.
#include <QString>
#include <memory>

namespace pf {

// True when a live process (this one included) has a top-level window with exactly this title.
bool findWindow(const QString& title);

// Held by an open window; releasing it (destruction) frees the title.
class TitleClaim {
public:
    explicit TitleClaim(const QString& title);
    ~TitleClaim();
    TitleClaim(const TitleClaim&) = delete;
    TitleClaim& operator=(const TitleClaim&) = delete;
private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Look the title up and, when no live process holds it, take it for this
// process: one step for every copy of the program of this user, so that of
// copies started together exactly one gets the title. Null when it is held.
std::unique_ptr<TitleClaim> claimTitle(const QString& title);

} // namespace pf
