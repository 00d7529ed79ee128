// A program that leaks on purpose, built only to show that the suppressions hide nothing
// of ours: it leaks once in a library the suppressions name (libdbus-1) and once in code
// of its own run from Qt's event loop, so that both Qt's frames and ours lie on that
// leak's stack. check-leak-probe.sh expects exactly the second one reported.
#include <QCoreApplication>
#include <QTimer>

#include <cstddef>
#include <cstdio>
#include <dlfcn.h>

namespace {

// Kept where the leak checker cannot see them once overwritten.
void* volatile kept = nullptr;

// The size check-leak-probe.sh looks for in the report.
constexpr std::size_t ourLeak = 4242;

[[gnu::noinline]] void leakOfOurs() {
    kept = new char[ourLeak];
    kept = nullptr;
}

// A message made by libdbus and never released: its allocation lies inside libdbus.
bool leakInLibdbus() {
    void* library = dlopen("libdbus-1.so.3", RTLD_NOW);
    if (!library)
        return false;
    using NewMessage = void* (*)(int);
    const auto newMessage = reinterpret_cast<NewMessage>(dlsym(library, "dbus_message_new"));
    if (!newMessage)
        return false;
    kept = newMessage(1); // a method call
    kept = nullptr;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (!leakInLibdbus()) {
        std::fprintf(stderr, "leak probe: libdbus-1.so.3 or dbus_message_new not found\n");
        return 2;
    }
    QCoreApplication application(argc, argv);
    QTimer::singleShot(0, &application, [&application] {
        leakOfOurs();
        application.quit();
    });
    return QCoreApplication::exec();
}
