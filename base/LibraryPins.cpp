/*
 * Reopens each named loaded library with RTLD_NODELETE, so that later dlclose calls cannot unmap
 * it.
 */
#include "base/LibraryPins.h"

#include <dlfcn.h>
#include <link.h>

namespace qwk {

namespace {

int pinLibrary(dl_phdr_info* info, size_t, void*)
{
    if (info->dlpi_name && *info->dlpi_name)
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    // Zero makes dl_iterate_phdr go on to the next library.
    return 0;
}

} // namespace

void pinLoadedLibraries()
{
    dl_iterate_phdr(pinLibrary, nullptr);
}

} // namespace qwk
