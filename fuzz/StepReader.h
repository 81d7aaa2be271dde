/*
 * Parses the text of a data section in one pass, within the constructor, and aborts through
 * `require` where the syntax is not as expected. It is a recursive descent over `rest`, the unread
 * text: small helpers cut pieces from its front, `value` picks a form by the next characters, and
 * `list` and `value` call each other for nesting. The texts and real numbers met on the way are
 * collected in file order, for the caller to compare afterwards.
 */
#pragma once

#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "Require.h"

/// A strict reader of a data section that shares nothing with the writer. Bad syntax is a finding.
class StepReader {
public:
    explicit StepReader(std::string_view instances) : rest(instances) {
        while (!rest.empty()) {
            expect("#");
            // Numbers start at 1 without gaps. The count already includes this instance while its
            // list is read, so that `value` refuses a reference to the instance itself as well as
            // to later ones.
            require(std::stoul(std::string(takeAll(digits))) == ++instanceCount, "instances numbered in turn");
            expect("=");
            require(!takeAll(letters).empty(), "a class");
            list();
            expect(";\n");
        }
    }

    std::vector<std::u32string> strings;
    std::vector<double> reals;

private:
    static constexpr std::string_view digits = "0123456789";
    static constexpr std::string_view hexDigits = "0123456789ABCDEF";
    static constexpr std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ_";

    bool take(std::string_view token) {
        const bool isNext = rest.starts_with(token);
        if (isNext) rest.remove_prefix(token.size());
        return isNext;
    }

    void expect(const char* token) { require(take(token), token); }

    // Gives an empty view, and moves nothing, if the next character is not in the set.
    std::string_view takeAll(std::string_view characters) {
        const std::string_view run = rest.substr(0, rest.find_first_not_of(characters));
        take(run);
        return run;
    }

    void list() {
        expect("(");
        do {
            value();
        } while (take(","));
        expect(")");
    }

    void value() {
        if (take("$") || take("*")) return;
        if (take("'")) return string();
        if (take("#")) return require(std::stoul(std::string(takeAll(digits))) < instanceCount, "an earlier instance");
        if (take(".")) return require(!takeAll(letters).empty() && take("."), "an enumerator");
        if (take("\"")) return require(takeAll(hexDigits).starts_with('0') && take("\""), "a binary");
        // Letters before a list make a typed value, as in IFCLABEL('a'); a bare parenthesis opens
        // a nested list.
        if (rest.starts_with('(') || !takeAll(letters).empty()) return list();
        number();
    }

    void number() {
        const char* start = rest.data();
        take("-");
        require(!takeAll(digits).empty(), "a value");
        // A number without a point is an integer and is not recorded: 12 ends here, while 12. and
        // 1.5E+3 reach `reals`.
        if (!take(".")) return;
        takeAll(digits);
        if (take("E")) require((take("+") || take("-")) && !takeAll(digits).empty(), "an exponent");
        reals.push_back(std::strtod(std::string(start, rest.data()).c_str(), nullptr));
    }

    void string() {
        std::u32string& text = strings.emplace_back();
        // The pair is tested first, since a doubled quote is a character and a single one ends the
        // string. If the text runs out, the loop is still entered and the check for a printable
        // character fails.
        while (rest.starts_with("''") || !take("'")) {
            if (take("\\X2\\")) {
                escape(text, 4);
            } else if (take("\\X4\\")) {
                escape(text, 8);
            } else {
                require(!rest.empty() && rest.front() >= ' ' && rest.front() <= '~', "a printable character");
                text += static_cast<char32_t>(rest.front());
                // The character is already stored once, so a doubled quote or backslash is dropped
                // whole.
                if (take("''") || take("\\\\")) continue;
                require(rest.front() != '\\', "no lone backslash");
                rest.remove_prefix(1);
            }
        }
    }

    void escape(std::u32string& text, std::size_t width) {
        std::string_view run = takeAll(hexDigits);
        // With a width of 4, 00E900EA gives two characters, E9 and EA; six digits would be an
        // error.
        require(!run.empty() && run.size() % width == 0, "whole characters in an escape");
        for (; !run.empty(); run.remove_prefix(width)) {
            std::uint32_t character = 0;
            std::from_chars(run.data(), run.data() + width, character, 16);
            text += character;
        }
        expect("\\X0\\");
    }

    std::string_view rest;
    unsigned long instanceCount = 0;
};
