# The language level and the warnings of every target that this project builds.
function(kelm_set_build_options target)
    target_compile_features(${target} PUBLIC cxx_std_20)
    set_target_properties(${target} PROPERTIES
        CXX_EXTENSIONS OFF
        COMPILE_WARNING_AS_ERROR ${KELM_WARNINGS_AS_ERRORS})
    if(MSVC)
        # C4251 and C4275 object to standard types in exported classes; clients use the same runtime.
        target_compile_options(${target} PRIVATE /W4 /permissive- /utf-8 /bigobj /wd4251 /wd4275)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wconversion)
    endif()
    if(CMAKE_CXX_COMPILER_ID STREQUAL GNU AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        # GCC 12 sees an overlap in "text" + std::string that cannot happen (its bug 105329).
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
endfunction()

# kelm_add_layer(<name> [USES <layer>...] [PUBLIC_HEADERS <file>...] SOURCES <file>...)
#
# Adds the object library kelm_<name> to the shared library. PUBLIC_HEADERS are installed; internal headers go
# with the SOURCES. A layer includes only its own files and those of the layers it USES, directly or not: the test
# "layers" holds it to that.
function(kelm_add_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;PUBLIC_HEADERS;SOURCES")
    set(layer kelm_${name})
    list(TRANSFORM arg_USES PREPEND kelm_)

    add_library(${layer} OBJECT ${arg_SOURCES} ${arg_PUBLIC_HEADERS})
    kelm_set_build_options(${layer})
    target_link_libraries(${layer} PUBLIC ${arg_USES})
    target_include_directories(${layer} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_compile_definitions(${layer} PRIVATE KELM_BUILDING_LIBRARY)
    set_target_properties(${layer} PROPERTIES
        POSITION_INDEPENDENT_CODE ON
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    if(NOT WIN32)
        # Calls between exported functions stay inside the library, as they do in a DLL.
        target_compile_options(${layer} PRIVATE -fno-semantic-interposition -fno-plt)
    endif()

    target_sources(KelmProductLibrary PRIVATE $<TARGET_OBJECTS:${layer}>)
    if(arg_PUBLIC_HEADERS)
        target_sources(KelmProductLibrary PUBLIC
            FILE_SET HEADERS BASE_DIRS ${PROJECT_SOURCE_DIR}/src FILES ${arg_PUBLIC_HEADERS})
    endif()
    set_property(TARGET KelmProductLibrary APPEND PROPERTY KELM_LAYERS ${layer})
endfunction()
