#pragma once

#include <functional>
#include <stdexcept>

#ifndef _WIN32
#include <pthread.h>
#endif

namespace kelm::test {

/// Runs the work on a stack of 1 MB, which is what a Windows program has.
inline void onSmallStack(std::function<void()> work) {
#ifdef _WIN32
    work();
#else
    const auto run = [](void* function) -> void* {
        (*static_cast<std::function<void()>*>(function))();
        return nullptr;
    };
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 1 << 20);
    pthread_t thread;
    const int error = pthread_create(&thread, &attributes, run, &work);
    pthread_attr_destroy(&attributes);
    if (error != 0) throw std::runtime_error("cannot start a thread");
    pthread_join(thread, nullptr);
#endif
}

}  // namespace kelm::test
