// A shared library opened when first needed instead of at program start:
// for a dependency that only some scenes use (downloads, sound), so that a
// program that never needs it does not load and relocate it and the
// libraries it pulls in. Opened libraries stay loaded until the process ends.
#pragma once

#include <string>

namespace qwk {

class SharedLibrary {
  public:
    // Opens the library by its file name (a soname such as "libcurl.so.4"),
    // resolving every symbol at once.
    explicit SharedLibrary(const char* fileName);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool isOpen() const { return handle_ != nullptr; }
    // Why opening or the last bind failed; empty when nothing did.
    const std::string& error() const { return error_; }

    // Points the function pointer at the library's symbol of that name;
    // false (with the reason in error()) when the library or the symbol is missing.
    template <class Function> bool bind(Function*& function, const char* name)
    {
        function = reinterpret_cast<Function*>(symbol(name));
        return function != nullptr;
    }

  private:
    void* symbol(const char* name);

    void* handle_ = nullptr;
    std::string error_;
};

} // namespace qwk
