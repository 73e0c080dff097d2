// Keeps every shared library the process has loaded so far loaded until it exits. A leak report can then name
// the system library that made an allocation: one unloaded at exit shows as an unknown module, which no
// suppression matches.
#pragma once

namespace testsupport {

void KeepLoadedLibraries();

}  // namespace testsupport
