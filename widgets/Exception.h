#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <stdexcept>

// The program's own error: a message for the student, in the interface's language.
class Exception : public std::runtime_error
{
public:
    explicit Exception(const QString& message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The message of an exception in flight: ours, a standard one, or empty for anything else.
QString exceptionMessage(std::exception_ptr error);

// Where an exception that escapes an event handler goes. The application object installs the
// error report here; until then such an exception is passed on.
using ExceptionHandler = std::function<void(std::exception_ptr)>;
void setExceptionHandler(ExceptionHandler handler);
void handleException(std::exception_ptr error);

// Runs an event handler so that whatever it throws is reported and the event loop goes on.
// Handlers are called through this rather than letting an exception unwind through Qt's own
// event dispatch, which is not built to be unwound.
template <typename F>
void runHandler(F&& handler)
{
    try {
        handler();
    } catch (...) {
        handleException(std::current_exception());
    }
}
