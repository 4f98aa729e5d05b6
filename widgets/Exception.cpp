#include "widgets/Exception.h"

#include <utility>

namespace {
ExceptionHandler& Handler()
{
    static ExceptionHandler handler;
    return handler;
}
} // namespace

Exception::Exception(const QString& message) : std::runtime_error(message.toStdString()), m_message(message)
{
}

QString exceptionMessage(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return {};
    }
}

void setExceptionHandler(ExceptionHandler handler)
{
    Handler() = std::move(handler);
}

void handleException(std::exception_ptr error)
{
    if (!Handler())
        std::rethrow_exception(error);
    Handler()(error);
}
