// In the sanitizer build, LeakSanitizer's thread-suspending tracer crashes at the exit
// of this program (after Qt's PDF and font threads have run) and fails tests that
// passed. Leak checking is off here only; address and undefined-behaviour checks stay.
extern "C" int __lsan_is_turned_off()
{
    return 1;
}
