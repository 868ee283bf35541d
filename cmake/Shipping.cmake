# The product folder of a Windows build: ${CMAKE_BINARY_DIR}/kavel holds the shipped programs and
# libraries and everything made from data/kavel/. Text files are converted from UTF-8 to Windows-1252
# with CR LF line ends, knowledge-base sources (*.kvs) are compiled into *.kv, the rest is copied.
# ${CMAKE_BINARY_DIR}/kavel.zip packs exactly those files, in one folder "kavel", whatever else the
# programs or the tests may have written beside them.

set(KAVEL_PRODUCT_DIR ${CMAKE_BINARY_DIR}/kavel)
# What goes into the product folder; tests and tools stay out.
set(KAVEL_SHIPPED folvarin kavlexpl tobl folvdll kvparole)
set(KAVEL_BINARY_DATA bmp wav ico cur png jpg jpeg gif avi mid kv bin)
set(KAVEL_HOST_KVTOOL ${CMAKE_SOURCE_DIR}/build/bin/kvtool CACHE FILEPATH
    "Native kvtool that compiles the knowledge bases of a Windows build")

function(kavel_ship)
    if(NOT WIN32)
        return()
    endif()
    foreach(target IN LISTS KAVEL_SHIPPED)
        if(TARGET ${target})
            set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KAVEL_PRODUCT_DIR})
        endif()
    endforeach()

    set(data ${CMAKE_SOURCE_DIR}/data/kavel)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS LIST_DIRECTORIES false RELATIVE ${data} ${data}/*)
    set(outputs)
    set(kvtool_missing FALSE)
    foreach(source IN LISTS sources)
        set(input ${data}/${source})
        get_filename_component(extension ${source} LAST_EXT)
        string(TOLOWER "${extension}" extension)
        string(REGEX REPLACE "^\\." "" extension "${extension}")
        set(output ${KAVEL_PRODUCT_DIR}/${source})
        if(extension STREQUAL "kvs")
            string(REGEX REPLACE "\\.[^.]*$" ".kv" output ${output})
            if(NOT EXISTS ${KAVEL_HOST_KVTOOL})
                set(kvtool_missing TRUE)
                continue()
            endif()
            add_custom_command(OUTPUT ${output}
                COMMAND ${KAVEL_HOST_KVTOOL} compile ${input} ${output}
                DEPENDS ${input} ${KAVEL_HOST_KVTOOL}
                COMMENT "Compiling ${source}" VERBATIM)
        elseif(extension IN_LIST KAVEL_BINARY_DATA)
            add_custom_command(OUTPUT ${output}
                COMMAND ${CMAKE_COMMAND} -E copy ${input} ${output}
                DEPENDS ${input} VERBATIM)
        else()
            add_custom_command(OUTPUT ${output}
                COMMAND ${CMAKE_SOURCE_DIR}/scripts/ship-text ${input} ${output}
                DEPENDS ${input} ${CMAKE_SOURCE_DIR}/scripts/ship-text VERBATIM)
        endif()
        list(APPEND outputs ${output})
    endforeach()
    if(kvtool_missing)
        message(WARNING "No ${KAVEL_HOST_KVTOOL}: the knowledge bases are not compiled (scripts/build makes it)")
    endif()
    add_custom_target(kavel_data ALL DEPENDS ${outputs})

    set(packed)
    foreach(output IN LISTS outputs)
        file(RELATIVE_PATH relative ${CMAKE_BINARY_DIR} ${output})
        list(APPEND packed ${relative})
    endforeach()
    set(programs)
    foreach(target IN LISTS KAVEL_SHIPPED)
        if(TARGET ${target})
            list(APPEND packed kavel/$<TARGET_FILE_NAME:${target}>)
            list(APPEND programs ${target})
        endif()
    endforeach()
    # Names are marked as UTF-8 under a UTF-8 locale, so that Windows unpacks the accented ones as they are.
    set(zip ${CMAKE_BINARY_DIR}/kavel.zip)
    add_custom_command(OUTPUT ${zip}
        COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8
                ${CMAKE_COMMAND} -E tar cf ${zip}.tmp --format=zip ${packed}
        COMMAND ${CMAKE_COMMAND} -E rename ${zip}.tmp ${zip}
        DEPENDS ${outputs} ${programs}
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
        COMMENT "Packing kavel.zip" VERBATIM)
    add_custom_target(kavel_zip ALL DEPENDS ${zip})

    if(KAVEL_TESTS)
        # Windows tests need a display; CTest provides a virtual one when there is none.
        add_test(NAME wine_display_start COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine-display start)
        add_test(NAME wine_display_stop COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine-display stop)
        set_tests_properties(wine_display_start PROPERTIES FIXTURES_SETUP wine_display)
        set_tests_properties(wine_display_stop PROPERTIES FIXTURES_CLEANUP wine_display)
    endif()
endfunction()

# Once every room has declared its targets.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL kavel_ship)
