// Run-time errors of the program and the two ways its routines deal with them.
//
// The program's text operations, number conversions, indexes, files and dialogs
// raise RuntimeError. A routine either ignores errors and goes on with its next
// statement (each statement runs through ResumeNext) or ends quietly at an error
// exit (its body runs through ErrorExit, whose exit steps run only after an error).
#pragma once

#include <QString>
#include <exception>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace rt {

// Error numbers the runtime raises, with the meanings the program's code relies on.
enum ErrorNumber : int {
    errInvalidCall = 5,      // invalid procedure call or argument
    errOverflow = 6,         // a number does not fit its type
    errSubscript = 9,        // index out of range
    errDivisionByZero = 11,
    errTypeMismatch = 13,
    errBadFileName = 52,
    errFileNotFound = 53,
    errBadFileMode = 54,
    errDiskFull = 61,        // a write fell short (a full disk, a file-size limit)
    errInputPastEnd = 62,
    errPathAccess = 75,
    errPathNotFound = 76,
    errObjectMissing = 91,
    errFileAlreadyOpen = 55,
    errNoSuchElement = 340,      // control or menu array element does not exist
    errElementLoaded = 360,      // array element already loaded
    errCannotUnloadDesign = 362, // design-time elements cannot be unloaded
    errInvalidProperty = 380,
    errInvalidPicture = 481,
    errCancel = 32755,       // a dialog was cancelled where cancel raises
};

class RuntimeError : public std::runtime_error {
public:
    explicit RuntimeError(int number, const QString &description = QString());
    int number() const noexcept { return number_; }
    QString description() const { return description_; }

private:
    int number_;
    QString description_;
};

[[noreturn]] void Raise(int number, const QString &description = QString());

// "Ignore errors and go on with the next statement": run one statement, swallow a
// run-time error it raises. Other exceptions pass.
template <class Statement>
void ResumeNext(Statement &&statement)
{
    try {
        std::forward<Statement>(statement)();
    } catch (const RuntimeError &) {
    }
}

// "End quietly at an error exit": run the body; when it raises a run-time error,
// the rest of the body is skipped and the exit steps run. Returns true when the
// body ran to its end.
template <class Body>
bool ErrorExit(Body &&body)
{
    try {
        std::forward<Body>(body)();
        return true;
    } catch (const RuntimeError &) {
        return false;
    }
}

template <class Body, class ExitSteps>
bool ErrorExit(Body &&body, ExitSteps &&exitSteps)
{
    try {
        std::forward<Body>(body)();
        return true;
    } catch (const RuntimeError &) {
        std::forward<ExitSteps>(exitSteps)();
        return false;
    }
}

// The boundary between the window system and the program's own handlers: a run-time
// error that a handler does not deal with itself ends that handler, and the program
// goes on with its next event. Every place where the platform layer calls a handler
// of the program (controls, forms, menus, timers, the media player, the tray icon,
// the hidden browser) goes through here, so that no error unwinds through Qt.
template <class Handler, class... Args>
void CallHandler(Handler &&handler, Args &&...args)
{
    if constexpr (std::is_constructible_v<bool, Handler &>) {
        if (!static_cast<bool>(handler))
            return;
    }
    try {
        handler(std::forward<Args>(args)...);
    } catch (const RuntimeError &) {
    }
}

namespace detail {
// The error slot of the program's call that is inside Qt right now, if any.
std::exception_ptr *&ProgramCallSlot();
} // namespace detail

// Runs a handler that Qt reached (an event or a signal of a widget). When the
// program's own call set it off (Show, setting Text or ListIndex), an error the handler
// does not deal with goes back to that call once Qt has returned (see ProgramCall);
// otherwise it ends the handler and the program goes on with its next event.
template <class Handler, class... Args>
void Deliver(Handler &&handler, Args &&...args)
{
    if constexpr (std::is_constructible_v<bool, Handler &>) {
        if (!static_cast<bool>(handler))
            return;
    }
    std::exception_ptr *const call = std::exchange(detail::ProgramCallSlot(), nullptr);
    struct Restore {
        std::exception_ptr *call;
        ~Restore() { detail::ProgramCallSlot() = call; }
    } restore{call};
    try {
        handler(std::forward<Args>(args)...);
    } catch (const RuntimeError &) {
        if (call && !*call)
            *call = std::current_exception();
    }
}

// Runs a Qt call made for the program; an error of a handler it sets off reaches the
// program when the call returns.
template <class Call>
void ProgramCall(Call &&call)
{
    std::exception_ptr error;
    {
        std::exception_ptr *const outer = std::exchange(detail::ProgramCallSlot(), &error);
        struct Restore {
            std::exception_ptr *outer;
            ~Restore() { detail::ProgramCallSlot() = outer; }
        } restore{outer};
        call();
    }
    if (error)
        std::rethrow_exception(error);
}

} // namespace rt
