# cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DFUNCTION=<name> -P EmbedFile.cmake
# Writes a function that returns the file's text. It holds an array of numbers, since MSVC limits string literals.
file(READ ${INPUT} bytes HEX)
string(REPEAT ".." 32 one_line)
string(REGEX REPLACE "(${one_line})" "\\1\n" bytes "${bytes}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
file(WRITE ${OUTPUT} "#include \"schema/EmbeddedTables.h\"

std::string_view kelm::ifc::def::embedded::${FUNCTION}() {
    static constexpr char text[] = {
${bytes}};
    return {text, sizeof text};
}
")
