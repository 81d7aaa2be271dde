/*
 * Keeps one receiver for the whole process: an atomic flag that says whether reports are wanted,
 * and a handler guarded by a mutex. `addAssert` passes a report to a copy of the handler, or
 * prints it if there is none. It does not look at the flag, which is left to its callers.
 */
#include "Core/Assert.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

#include "Core/NoDestructor.h"

namespace kelm::assert {
namespace {

struct Receiver {
    std::atomic<bool> enabled{false};
    std::mutex handlerMutex;
    Assert::Handler handler;
};

Receiver& receiver() {
    static NoDestructor<Receiver> instance;
    return *instance;
}

Assert::Handler currentHandler() {
    const std::lock_guard lock(receiver().handlerMutex);
    return receiver().handler;
}

void printReport(const AssertInfo& info) {
    std::string text = "Assertion: ";
    text.append(info.message).append(" [").append(info.function).append(", ").append(info.file);
    // The line is built whole and written in one call, so that reports from several threads do not
    // mix.
    text.append(":").append(std::to_string(info.line)).append("]\n");
    std::fputs(text.c_str(), stderr);
}

}  // namespace

bool Assert::isEnabled() {
    return receiver().enabled;
}

void Assert::setEnabled(bool enabled) {
    receiver().enabled = enabled;
}

void Assert::setHandler(Handler handler) {
    const std::lock_guard lock(receiver().handlerMutex);
    // The swap leaves the old handler in the parameter, which is destroyed after the lock is
    // released; whatever it captured may therefore call back into this class.
    receiver().handler.swap(handler);
}

void Assert::addAssert(const AssertInfo& info) {
    // The handler runs outside the lock, so that it may report or replace itself.
    if (const Handler handler = currentHandler()) {
        handler(info);
    } else {
        printReport(info);
    }
}

}  // namespace kelm::assert
