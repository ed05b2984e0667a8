#pragma once

#include <firebird/Interface.h>

#include <memory>

namespace db::fb {

// The client library's master interface. The first call prepares the environment the
// embedded engine runs in, so nothing may touch the library before it.
Firebird::IMaster* master();
Firebird::IUtil* util();

// A status vector that throws DatabaseError (with the engine's text) on any error, and
// gives itself back to the library when it goes out of scope.
class Status {
public:
    Status();
    ~Status();
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;

    Firebird::ThrowStatusWrapper* operator&() { return &m_wrapper; }

private:
    Firebird::ThrowStatusWrapper m_wrapper;
};

// Converts the exception the throwing wrapper raises into our DatabaseError.
[[noreturn]] void rethrow(const Firebird::FbException& error);

// Runs `call` with a fresh status; engine errors come out as DatabaseError.
template <typename Call>
auto guarded(Call&& call)
{
    Status status;
    try {
        return call(&status);
    } catch (const Firebird::FbException& error) {
        rethrow(error);
    }
}

template <typename T>
struct Releaser {
    void operator()(T* object) const
    {
        if (!object)
            return;
        if constexpr (requires { object->release(); })
            object->release();
        else
            object->dispose();
    }
};

// Owns one reference to a reference-counted interface of the client library, or a
// disposable one outright.
template <typename T>
using Ref = std::unique_ptr<T, Releaser<T>>;

} // namespace db::fb
