// The Java machine handles its own segmentation faults and keeps memory to the end of the
// process, which the address sanitizer would otherwise take for faults and leaks. Set here
// because it holds for this program alone, however the program is started.
extern "C" const char* __asan_default_options() { return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0"; }
