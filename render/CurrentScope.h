// Holding the renderer's context current for the length of a scope, as every
// user of the context does: nested scopes find it current and leave it so.
#pragma once

#include "render/OpenGl.h"

namespace vrml {

// The context stays current while the scope lives, and is released at its
// end only when the scope made it current.
class CurrentScope {
  public:
    explicit CurrentScope(OpenGl& gl) : gl_(gl) { ok_ = gl_.makeCurrent(wasCurrent_); }
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;
    ~CurrentScope()
    {
        if (ok_ && !wasCurrent_)
            gl_.release();
    }
    bool ok() const { return ok_; }

  private:
    OpenGl& gl_;
    bool wasCurrent_ = false;
    bool ok_ = false;
};

} // namespace vrml
