/*
 * Puts the whole process under a decimal comma for the life of one object, so that a test can show
 * whether reading or writing numbers depends on the locale.
 */
#pragma once

#include <clocale>
#include <cstdlib>
#include <locale>
#include <stdexcept>
#include <string>

namespace kelm::test {

/// While it lives, both the C and the C++ locale of the process write 1234.5 as "1.234,5".
class CommaLocale {
public:
    CommaLocale() {
#ifdef _WIN32
        const char* name = "German_Germany.1252";
#else
        const char* name = "de_DE.ISO-8859-1";
        // Has to come before setlocale, which looks for its locale data in this directory.
        setenv("LOCPATH", KELM_TEST_LOCALE_DIR, 1);
#endif
        if (!std::setlocale(LC_NUMERIC, name)) throw std::runtime_error("no locale with a decimal comma");
        // This locale has no name because of its own facet, so making it global leaves the C
        // locale set above alone. The locale owns the facet and deletes it.
        std::locale::global(std::locale(std::locale::classic(), new Punctuation));
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;
    ~CommaLocale() {
        // The classic locale has a name, so this one call resets the C locale too.
        std::locale::global(std::locale::classic());
    }

private:
    struct Punctuation : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        // One character of value 3, the size of a group, and not the digit "3".
        std::string do_grouping() const override { return "\3"; }
    };
};

}  // namespace kelm::test
