#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <variant>

namespace zelvio {

// How every module reports an operation that can fail: it returns a Result, which holds either what the operation
// gives (nothing, for Result<>) or why it failed. Why is a Failure: the text the user is shown, as the program words
// it (Czech, but for the few English sentences of the file layer). Where code acts on the kind of a failure instead
// of only showing it (a stream's fault, a merge refused for its size), that kind is the Error and the text is made
// from it where it is shown. No module reports a failure through a bool beside an error member, an out-parameter or
// a string that is empty when all went well. std::optional stays for what may simply be absent (a key not in a
// file, a text that has no Windows-1250 form).
struct Failure
{
    QString text;

    friend bool operator==(const Failure&, const Failure&) = default;
};

template <typename T = void, typename Error = Failure>
class [[nodiscard]] Result
{
public:
    Result(T value)
        : m_outcome(std::in_place_index<0>, std::move(value))
    {
    }
    Result(Error error)
        : m_outcome(std::in_place_index<1>, std::move(error))
    {
    }

    [[nodiscard]] bool ok() const { return m_outcome.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only when ok().
    [[nodiscard]] const T& value() const& { return std::get<0>(m_outcome); }
    [[nodiscard]] T&& value() && { return std::get<0>(std::move(m_outcome)); }
    [[nodiscard]] const T& operator*() const& { return value(); }
    [[nodiscard]] const T* operator->() const { return &value(); }
    [[nodiscard]] T valueOr(T fallback) const { return ok() ? value() : std::move(fallback); }

    // Only when it failed.
    [[nodiscard]] const Error& error() const { return std::get<1>(m_outcome); }

    friend bool operator==(const Result&, const Result&) = default;

private:
    std::variant<T, Error> m_outcome;
};

template <typename Error>
class [[nodiscard]] Result<void, Error>
{
public:
    Result() = default;
    Result(Error error)
        : m_error(std::move(error))
    {
    }

    [[nodiscard]] bool ok() const { return !m_error; }
    explicit operator bool() const { return ok(); }

    // Only when it failed.
    [[nodiscard]] const Error& error() const { return *m_error; }

    friend bool operator==(const Result&, const Result&) = default;

private:
    std::optional<Error> m_error;
};

} // namespace zelvio
