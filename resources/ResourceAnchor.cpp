// A static library needs one source of its own. The pictures and sounds are not in this archive:
// qt_add_resources compiles them, with their start-up registration, into an object library that
// every target linking tolvan_resources receives directly, so the linker cannot drop them.
