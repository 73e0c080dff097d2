#include "tests/support/KeepLibraries.h"

#include <dlfcn.h>
#include <link.h>

namespace testsupport {

void KeepLoadedLibraries() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        // Takes one more reference that nothing drops; the main program has no name.
        if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}

}  // namespace testsupport
