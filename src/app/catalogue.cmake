# Reads the catalogue of calculators, app/catalogue.tsv (its own header says what each column
# holds), and stops the configuration with the file's name, the line and what is wrong when a
# row is malformed. Configuring again after the file changes is left to CMake: the file is added
# to CMAKE_CONFIGURE_DEPENDS.
#
# norvik_read_catalogue(FILE [SOURCES DIR]) sets, in the caller's scope:
#   NORVIK_CATALOGUE_HEADER       the text of app/catalogue-rows.h: the Calculator ids, their
#                                 count and the rows of the catalogue array, as C++
#   NORVIK_CATALOGUE_WINDOWS_HEADER  the text of app/catalogue-windows.h: the windows' headers
#                                 and NORVIK_CALCULATOR_WINDOWS(X), which gives X(id, class) for
#                                 each row, as C++
#   NORVIK_CATALOGUE_SCREENSHOTS  the <screenshot> elements of the AppStream metadata, one for
#                                 each picture, in the file's order, each picture's address in
#                                 the folder NORVIK_SCREENSHOTS_URL
#   NORVIK_CATALOGUE_KEYWORDS     the desktop entry's keywords of every row, each closed by ;
#   NORVIK_CATALOGUE_COMPUTES_METAINFO, NORVIK_CATALOGUE_COMPUTES_MANUAL,
#   NORVIK_CATALOGUE_COMPUTES_PACKAGE
#                                 what each row computes, as the items of a list of the AppStream
#                                 metadata, of the manual page and of the package description
#                                 (lines of at most 80 and 75 columns), in the file's order
#   NORVIK_CATALOGUE_IDS          the ids, in the file's order, and for each id
#                                 NORVIK_CATALOGUE_<id>_TEXT and NORVIK_CATALOGUE_<id>_PICTURES
# With SOURCES, the folder of the program's sources, each row's window header must be there.
# norvik_write_catalogue_headers(FILE SOURCES FOLDER) reads FILE and writes the two headers to
# FOLDER/app.
#
# As a script, `cmake -DNORVIK_CATALOGUE=FILE [-DNORVIK_SOURCES=DIR] -P catalogue.cmake` only
# checks FILE.

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    cmake_minimum_required(VERSION 3.25)
endif()

# Appends to the variable OUT the text `first` then the words of `text` and `close`, wrapped into
# lines of at most `width` columns, each further line starting with `next`. (A ; in `text` would
# split it: the closing mark comes apart.)
function(norvik_catalogue_wrap out width first next text close)
    set(wrapped "${${out}}")
    set(line "${first}")
    set(empty TRUE)
    string(REPLACE " " ";" words "${text}")
    foreach(word IN LISTS words)
        string(LENGTH "${line} ${word}" length)
        if(empty)
            string(APPEND line "${word}")
            set(empty FALSE)
        elseif(length GREATER width)
            string(APPEND wrapped "${line}\n")
            set(line "${next}${word}")
        else()
            string(APPEND line " ${word}")
        endif()
    endforeach()
    string(APPEND wrapped "${line}${close}\n")
    set(${out} "${wrapped}" PARENT_SCOPE)
endfunction()

function(norvik_read_catalogue file)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" SOURCES "")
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
    set(windows_cxx)
    set(window_headers)
    set(screenshots)
    set(keywords)
    set(computes)
    set(number 0)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        if(line STREQUAL "" OR line MATCHES "^#")
            continue()
        endif()
        set(where "${file}:${number}")
        string(REPLACE "\t" ";" fields "${line}")
        list(LENGTH fields count)
        math(EXPR further "(${count} - 7) % 3")
        if(count LESS 7 OR NOT further EQUAL 0)
            message(FATAL_ERROR "${where}: ${count} columns, where a row has an id, a folder, an "
                "entry text, keywords, what it computes, a picture and its caption, then keys, a "
                "picture and a caption for each further picture, separated by tabs: ${line}")
        endif()
        foreach(field IN LISTS fields)
            if(field MATCHES "^ |^$| $")
                message(FATAL_ERROR "${where}: a column is empty or starts or ends with a space: "
                    "'${field}' in: ${line}")
            endif()
        endforeach()

        list(GET fields 0 id)
        list(GET fields 1 folder)
        list(GET fields 2 text)
        list(GET fields 3 row_keywords)
        list(GET fields 4 row_computes)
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

        # The window: the class Frm<id>, declared in <folder>/frm<id in lower case>.h.
        if(NOT folder MATCHES "^[a-z]+$")
            message(FATAL_ERROR "${where}: the folder '${folder}' is not a folder of src/ (lower-case "
                "letters)")
        endif()
        string(TOLOWER "${id}" lower_id)
        set(window_header "${folder}/frm${lower_id}.h")
        if(arg_SOURCES AND NOT EXISTS "${arg_SOURCES}/${window_header}")
            message(FATAL_ERROR "${where}: ${id} has no window: ${arg_SOURCES}/${window_header}, "
                "which declares its class Frm${id}, does not exist")
        endif()
        list(APPEND window_headers "${window_header}")
        string(APPEND windows_cxx " \\\n    X(${id}, Frm${id})")

        if(NOT row_keywords STREQUAL "-")
            string(REPLACE "," ";" row_keywords "${row_keywords}")
            foreach(keyword IN LISTS row_keywords)
                if(NOT keyword MATCHES "^[^ =<>&|]([^=<>&|]*[^ =<>&|])?$")
                    message(FATAL_ERROR "${where}: '${keyword}' is not a keyword (empty, or "
                        "holding one of = < > & |, or starting or ending with a blank)")
                endif()
                string(APPEND keywords "${keyword};")
            endforeach()
        endif()
        if(NOT row_computes MATCHES "^[a-z]" OR row_computes MATCHES "[<>&|]|[.,:]$")
            message(FATAL_ERROR "${where}: what '${id}' computes, '${row_computes}', does not "
                "start with a lower-case letter, holds one of < > & |, or ends with a stop")
        endif()
        list(APPEND computes "${row_computes}")

        # The pictures: at 5, 6 the first one's name and caption, then keys, name and caption.
        set(row_pictures)
        set(at 5)
        while(at LESS count)
            if(at GREATER 5)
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
            list(APPEND row_pictures ${picture})
            if(caption MATCHES "[<>&|]")
                message(FATAL_ERROR "${where}: the caption '${caption}' holds one of < > & |")
            endif()
            string(APPEND screenshots
                "    <screenshot>\n"
                "      <caption>${caption}</caption>\n"
                "      <image>${NORVIK_SCREENSHOTS_URL}/${picture}.png</image>\n"
                "    </screenshot>\n")
        endwhile()
        set(NORVIK_CATALOGUE_${id}_TEXT "${text}" PARENT_SCOPE)
        set(NORVIK_CATALOGUE_${id}_PICTURES ${row_pictures} PARENT_SCOPE)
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

    list(REMOVE_DUPLICATES window_headers)
    list(SORT window_headers)
    list(TRANSFORM window_headers REPLACE "(.+)" "#include \"\\1\"")
    list(JOIN window_headers "\n" window_includes)
    set(NORVIK_CATALOGUE_WINDOWS_HEADER
"// Made from src/app/catalogue.tsv by src/app/catalogue.cmake when the build is configured:
// edit that file, not this one.
#pragma once

${window_includes}

// X(id, class) for each calculator: its Calculator id and the class of its window.
#define NORVIK_CALCULATOR_WINDOWS(X)${windows_cxx}
" PARENT_SCOPE)

    string(REGEX REPLACE "\n$" "" screenshots "${screenshots}")
    set(NORVIK_CATALOGUE_SCREENSHOTS "${screenshots}" PARENT_SCOPE)
    set(NORVIK_CATALOGUE_KEYWORDS "${keywords}" PARENT_SCOPE)
    set(NORVIK_CATALOGUE_IDS ${ids} PARENT_SCOPE)

    # Each item closed by ; and the last by a stop.
    set(metainfo)
    set(manual)
    set(package)
    set(item 0)
    foreach(phrase IN LISTS computes)
        math(EXPR item "${item} + 1")
        set(close ";")
        if(item EQUAL calculators)
            set(close ".")
        endif()
        string(APPEND metainfo "      <li>${phrase}${close}</li>\n")
        # In roff a - is a hyphen; a minus sign, as in R-R, is \-.
        string(REPLACE "-" "\\-" roff "${phrase}")
        if(item EQUAL 1)
            string(APPEND manual ".IP \\(bu 2\n")
        else()
            string(APPEND manual ".IP \\(bu\n")
        endif()
        norvik_catalogue_wrap(manual 80 "" "" "${roff}" "${close}")
        norvik_catalogue_wrap(package 75 " - " "   " "${phrase}" "${close}")
    endforeach()
    foreach(list metainfo manual package)
        string(REGEX REPLACE "\n$" "" ${list} "${${list}}")
        string(TOUPPER ${list} name)
        set(NORVIK_CATALOGUE_COMPUTES_${name} "${${list}}" PARENT_SCOPE)
    endforeach()
endfunction()

# Writes `text` to `output` only when it differs from what the file holds, so that an edit
# elsewhere in the catalogue rebuilds nothing.
function(norvik_write_if_changed output text)
    set(old "")
    if(EXISTS ${output})
        file(READ ${output} old)
    endif()
    if(NOT old STREQUAL text)
        file(WRITE ${output} "${text}")
    endif()
endfunction()

function(norvik_write_catalogue_headers file sources folder)
    norvik_read_catalogue(${file} SOURCES ${sources})
    norvik_write_if_changed(${folder}/app/catalogue-rows.h "${NORVIK_CATALOGUE_HEADER}")
    norvik_write_if_changed(${folder}/app/catalogue-windows.h "${NORVIK_CATALOGUE_WINDOWS_HEADER}")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    if(NOT DEFINED NORVIK_CATALOGUE)
        message(FATAL_ERROR "usage: cmake -DNORVIK_CATALOGUE=FILE [-DNORVIK_SOURCES=DIR] -P "
            "${CMAKE_CURRENT_LIST_FILE}")
    endif()
    norvik_read_catalogue(${NORVIK_CATALOGUE} SOURCES "${NORVIK_SOURCES}")
endif()
