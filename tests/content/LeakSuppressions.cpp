// Under the leak checker: the font configuration that SVG text loads, and the GL driver of the
// hidden window, keep memory for the life of the process by design.
extern "C" const char* __lsan_default_suppressions() { return "leak:_dri.so\nleak:libfontconfig\n"; }
