#pragma once

namespace wimbly {

// Makes the engine's own components known to templates. Registering from each source file's
// static initialiser would not do: a program links only the parts of the engine library that
// its code uses, and a component named only in templates would be left out. Templates calls this.
void RegisterWidgets();

}  // namespace wimbly
