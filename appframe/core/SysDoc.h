// The framework document's face towards the application: it carries no
// operations, only the common base the host's document derives from.
#pragma once

class SysDoc {
  public:
    virtual ~SysDoc() = default;
};
