/*
 * Builds each run-time error's message from its number and description, and holds the per-thread
 * slot through which ProgramCall and Deliver hand a handler's error back.
 */
#include "rterror.h"

namespace rt {

RuntimeError::RuntimeError(int number, const QString &description)
    : std::runtime_error(("run-time error " + QString::number(number) +
                          (description.isEmpty() ? QString() : ": " + description))
                             .toStdString()),
      number_(number), description_(description)
{
}

namespace detail {
std::exception_ptr *&ProgramCallSlot()
{
    // Each thread has its own slot, empty until a ProgramCall sets it.
    thread_local std::exception_ptr *slot = nullptr;
    return slot;
}
} // namespace detail

void Raise(int number, const QString &description)
{
    throw RuntimeError(number, description);
}

} // namespace rt
