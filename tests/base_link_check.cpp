// Links the whole low layer with nothing above it: it must need nothing more.
int main() { return 0; }
