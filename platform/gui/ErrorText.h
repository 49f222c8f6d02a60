#pragma once

#include <QString>

#include <exception>

// The text that an error box shows for an error: a std::exception's what(), read as UTF-8 and
// translated in the context "Errors" (the layers without Qt mark theirs with
// TRANSLATABLE_TEXT), and a text of its own for anything else.
QString ErrorText(const std::exception_ptr& error);
