// Run-time errors of the program and the two ways its routines deal with them.
//
// The program's text operations, number conversions, indexes, files and dialogs
// raise RuntimeError. A routine either ignores errors and goes on with its next
// statement (each statement runs through ResumeNext) or ends quietly at an error
// exit (its body runs through ErrorExit, whose exit steps run only after an error).
#pragma once

#include <QString>
#include <stdexcept>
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
    errInputPastEnd = 62,
    errPathAccess = 75,
    errPathNotFound = 76,
    errObjectMissing = 91,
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

} // namespace rt
