#include "base/SharedLibrary.h"

#include <dlfcn.h>

namespace qwk {

SharedLibrary::SharedLibrary(const char* fileName)
{
    // Local binding: the library's symbols stay out of the program's own
    // namespace, reached only through bind.
    handle_ = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        error_ = why ? why : std::string("cannot open ") + fileName;
    }
}

void* SharedLibrary::symbol(const char* name)
{
    if (!handle_)
        return nullptr;
    dlerror();
    void* found = dlsym(handle_, name);
    if (!found) {
        const char* why = dlerror();
        error_ = why ? why : std::string("no symbol ") + name;
    }
    return found;
}

} // namespace qwk
