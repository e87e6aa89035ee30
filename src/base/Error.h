#pragma once
/// The typed errors of the game. A bad index, cast, parse, key or handle throws one of these;
/// the engine catches them where it calls out (frame, input, timer, routine, event, load,
/// reply), logs them and goes on.
#include <stdexcept>
#include <string>

namespace sol {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// An index or position outside its container.
class IndexError : public Error {
public:
    using Error::Error;
};

/// A value of one kind read as another (a text read as a number, a component of the wrong type).
class CastError : public Error {
public:
    using Error::Error;
};

/// Text that does not have the expected shape (a number, a JSON document, a layout).
class ParseError : public Error {
public:
    using Error::Error;
};

/// A key that is not present in a map, table or dictionary.
class KeyError : public Error {
public:
    using Error::Error;
};

/// A handle whose object has been destroyed, or that never named one.
class HandleError : public Error {
public:
    using Error::Error;
};

/// A file or stream that could not be read or written.
class IoError : public Error {
public:
    using Error::Error;
};

/// A call made in a state that does not allow it (an executed command executed again).
class StateError : public Error {
public:
    using Error::Error;
};

/// A number outside the range of its target (a text of too many digits, a float too large
/// for an int).
class OverflowError : public Error {
public:
    using Error::Error;
};

/// An argument that is missing or out of its allowed range (a null key, a month 13).
class ArgumentError : public Error {
public:
    using Error::Error;
};

}  // namespace sol
