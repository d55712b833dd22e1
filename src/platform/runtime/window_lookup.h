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

} // namespace pf
