# Writes the C++ source that holds the shipped level data (run at build time, see
# game/CMakeLists.txt): ShippedLevelDataText() returns the text of IN exactly.
#   cmake -DIN=resources/LevelData.json -DOUT=.../ShippedLevelData.cpp -P ShippedLevelData.cmake
file(READ "${IN}" text)
string(FIND "${text}" ")zrlevel\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${IN} contains the raw-string delimiter )zrlevel\"")
endif()
set(source "// Generated from ${IN} at build time; do not edit.\n")
string(APPEND source "#include \"game/world/LevelDataLoader.h\"\n\nnamespace game {\n\n")
string(APPEND source "std::string_view ShippedLevelDataText() {\n    static constexpr char kText[] = R\"zrlevel(")
string(APPEND source "${text}")
string(APPEND source ")zrlevel\";\n    return {kText, sizeof(kText) - 1};\n}\n\n}  // namespace game\n")
file(WRITE "${OUT}.tmp" "${source}")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
