# Reads the catalogue of calculators, app/catalogue.tsv (its own header says what each column
# holds), and stops the configuration with the file's name, the line and what is wrong when a
# row is malformed. Configuring again after the file changes is left to CMake: the file is added
# to CMAKE_CONFIGURE_DEPENDS.
#
# norvik_read_catalogue(FILE) sets, in the caller's scope:
#   NORVIK_CATALOGUE_HEADER       the text of app/catalogue-rows.h: the Calculator ids, their
#                                 count and the rows of the catalogue array, as C++
#   NORVIK_CATALOGUE_SCREENSHOTS  the <screenshot> elements of the AppStream metadata, one for
#                                 each picture, in the file's order, each picture's address in
#                                 the folder NORVIK_SCREENSHOTS_URL
# norvik_write_catalogue_header(FILE OUTPUT) reads FILE and writes that header to OUTPUT.
#
# As a script, `cmake -DNORVIK_CATALOGUE=FILE -P catalogue.cmake` only checks FILE.

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    cmake_minimum_required(VERSION 3.25)
endif()

function(norvik_read_catalogue file)
    if(NOT CMAKE_SCRIPT_MODE_FILE)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    endif()
    if(NOT EXISTS ${file})
        message(FATAL_ERROR "${file}: no such file")
    endif()
    file(READ ${file} content)
    # A comment may say anything: what follows its # is dropped.
    string(REGEX REPLACE "(^|\n)#[^\n]*" "\\1#" content "${content}")
    # CMake lists split at ; and keep [ ] together, a C++ string ends at " and escapes at \: no
    # text may hold them. (Line ends may be CR LF: file(READ) drops the CR.)
    if(content MATCHES "[^\n]*[][;\\\"][^\n]*")
        message(FATAL_ERROR "${file}: a line holds one of ; [ ] \\ \", which no text of the "
            "catalogue may: ${CMAKE_MATCH_0}")
    endif()
    string(REPLACE "\n" ";" lines "${content}")

    set(ids)
    set(texts)
    set(folded_texts)
    set(pictures)
    set(rows_cxx)
    set(screenshots)
    set(number 0)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        if(line STREQUAL "" OR line MATCHES "^#")
            continue()
        endif()
        set(where "${file}:${number}")
        string(REPLACE "\t" ";" fields "${line}")
        list(LENGTH fields count)
        math(EXPR further "(${count} - 4) % 3")
        if(count LESS 4 OR NOT further EQUAL 0)
            message(FATAL_ERROR "${where}: ${count} columns, where a row has an id, an entry "
                "text, a picture and its caption, then keys, a picture and a caption for each "
                "further picture, separated by tabs: ${line}")
        endif()
        foreach(field IN LISTS fields)
            if(field MATCHES "^ |^$| $")
                message(FATAL_ERROR "${where}: a column is empty or starts or ends with a space: "
                    "'${field}' in: ${line}")
            endif()
        endforeach()

        list(GET fields 0 id)
        list(GET fields 1 text)
        if(NOT id MATCHES "^[A-Za-z][A-Za-z0-9_]*$")
            message(FATAL_ERROR "${where}: the id '${id}' is not a C++ name")
        endif()
        if(id IN_LIST ids)
            message(FATAL_ERROR "${where}: the id '${id}' is already a row's")
        endif()
        list(APPEND ids ${id})
        # The launcher finds a calculator by its entry text and sorts the list ignoring case:
        # two entries that differ only in case would be one entry.
        string(TOLOWER "${text}" folded)
        if(folded IN_LIST folded_texts)
            message(FATAL_ERROR "${where}: the entry text '${text}' is already a row's")
        endif()
        list(APPEND texts "${text}")
        list(APPEND folded_texts "${folded}")
        string(APPEND rows_cxx " \\\n    {Calculator::${id}, u\"${text}\"},")

        # The pictures: at 2, 3 the first one's name and caption, then keys, name and caption.
        set(at 2)
        while(at LESS count)
            if(at GREATER 2)
                list(GET fields ${at} keys)
                if(NOT keys MATCHES "^[A-Za-z0-9_+]+( [A-Za-z0-9_+]+)*$")
                    message(FATAL_ERROR "${where}: '${keys}' is not a list of key names")
                endif()
                math(EXPR at "${at} + 1")
            endif()
            list(GET fields ${at} picture)
            math(EXPR at "${at} + 1")
            list(GET fields ${at} caption)
            math(EXPR at "${at} + 1")
            if(NOT picture MATCHES "^[a-z0-9]+(-[a-z0-9]+)*$" OR picture STREQUAL "launcher")
                message(FATAL_ERROR "${where}: '${picture}' is not a picture name (lower-case "
                    "letters, digits and single hyphens, and not the launcher's)")
            endif()
            if(picture IN_LIST pictures)
                message(FATAL_ERROR "${where}: the picture '${picture}' is already a row's")
            endif()
            list(APPEND pictures ${picture})
            if(caption MATCHES "[<>&|]")
                message(FATAL_ERROR "${where}: the caption '${caption}' holds one of < > & |")
            endif()
            string(APPEND screenshots
                "    <screenshot>\n"
                "      <caption>${caption}</caption>\n"
                "      <image>${NORVIK_SCREENSHOTS_URL}/${picture}.png</image>\n"
                "    </screenshot>\n")
        endwhile()
    endforeach()
    list(LENGTH ids calculators)
    if(calculators EQUAL 0)
        message(FATAL_ERROR "${file}: no calculator")
    endif()

    list(JOIN ids ", " ids_cxx)
    string(REGEX REPLACE ",$" "" rows_cxx "${rows_cxx}")
    set(NORVIK_CATALOGUE_HEADER
"// Made from src/app/catalogue.tsv by src/app/catalogue.cmake when the build is configured:
// edit that file, not this one.
#pragma once

#define NORVIK_CALCULATOR_IDS ${ids_cxx}
#define NORVIK_CALCULATOR_COUNT ${calculators}
#define NORVIK_CATALOGUE_ROWS${rows_cxx}
" PARENT_SCOPE)
    string(REGEX REPLACE "\n$" "" screenshots "${screenshots}")
    set(NORVIK_CATALOGUE_SCREENSHOTS "${screenshots}" PARENT_SCOPE)
endfunction()

function(norvik_write_catalogue_header file output)
    norvik_read_catalogue(${file})
    # Written only when its text changes, so that an edit elsewhere in the file rebuilds nothing.
    set(old "")
    if(EXISTS ${output})
        file(READ ${output} old)
    endif()
    if(NOT old STREQUAL NORVIK_CATALOGUE_HEADER)
        file(WRITE ${output} "${NORVIK_CATALOGUE_HEADER}")
    endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    if(NOT DEFINED NORVIK_CATALOGUE)
        message(FATAL_ERROR "usage: cmake -DNORVIK_CATALOGUE=FILE -P ${CMAKE_CURRENT_LIST_FILE}")
    endif()
    norvik_read_catalogue(${NORVIK_CATALOGUE})
endif()
