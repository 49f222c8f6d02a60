#pragma once

// Marks a text that the program shows, in the layers without Qt, for the translation
// catalogue: lupdate reads TRANSLATABLE_TEXT(context, text) as it reads QT_TRANSLATE_NOOP. The
// text stays as it is here (German); it is translated where it is shown, in that context.
#define TRANSLATABLE_TEXT(context, text) text
