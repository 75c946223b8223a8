# The maker's details in the forms that the package's files take them. Each function sets the
# variable named by its first argument. Only tintwell_mailbox may refuse a value; the others take
# any one line of text.
include_guard(GLOBAL)

# Text of an XML element.
function(tintwell_xml_text out text)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# A line of a manual page's text, shown as given: backslashes and hyphens printed as themselves, and
# a leading dot or quote not taken for a request.
function(tintwell_roff_text out text)
    string(REPLACE "\\" "\\(rs" text "${text}")
    string(REPLACE "-" "\\-" text "${text}")
    set(${out} "\\&${text}" PARENT_SCOPE)
endfunction()

# An https address of a file below the web address: the address's own scheme, query and fragment
# give way, and every byte that an address may not hold as it is is written as %XX.
function(tintwell_https_address out web_address path)
    string(REGEX REPLACE "^[A-Za-z][-+.A-Za-z0-9]*://" "" base "${web_address}")
    string(REGEX REPLACE "[?#].*" "" base "${base}")
    string(REGEX REPLACE "/+$" "" base "${base}")
    string(HEX "https://${base}/${path}" hex)
    string(REGEX MATCHALL ".." bytes "${hex}")
    set(address "")
    foreach(byte IN LISTS bytes)
        math(EXPR code "0x${byte}")
        if(code LESS 128)
            string(ASCII ${code} character)
            if(character MATCHES "^[-A-Za-z0-9._~:/?#@!$&'()*+,=%]$" OR character STREQUAL ";"
               OR character STREQUAL "[" OR character STREQUAL "]")
                string(APPEND address "${character}")
                continue()
            endif()
        endif()
        string(TOUPPER "${byte}" byte)
        string(APPEND address "%${byte}")
    endforeach()
    set(${out} "${address}" PARENT_SCOPE)
endfunction()

# The e-mail address as a package's fields take it (local-part@domain in ASCII, RFC 5322): the
# same mailbox, with a local part that is not a plain dot-atom in quotes and a domain beyond ASCII
# in its IDNA form, which mail servers resolve. A value that is no e-mail address, or whose local
# part goes beyond ASCII and so has no such form, stops the configuration.
function(tintwell_mailbox out address)
    set(refusal "TINTWELL_MAKER_EMAIL \"${address}\" cannot name the maker in the package's fields:")
    string(FIND "${address}" "@" at REVERSE)
    if(at LESS 1)
        message(FATAL_ERROR "${refusal} it is no e-mail address, local-part@domain")
    endif()
    string(SUBSTRING "${address}" 0 ${at} local)
    math(EXPR after "${at} + 1")
    string(SUBSTRING "${address}" ${after} -1 domain)

    string(HEX "${local}" hex)
    if(NOT hex MATCHES "^([0-7][0-9a-f])*$")
        message(FATAL_ERROR "${refusal} its local part goes beyond ASCII")
    endif()
    set(atext "-A-Za-z0-9!#$%&'*+/=?^_`{|}~")
    if(NOT local MATCHES "^[${atext}]+(\\.[${atext}]+)*$" AND NOT local MATCHES "^\"([^\"\\\\]|\\\\.)*\"$")
        string(REPLACE "\\" "\\\\" local "${local}")
        string(REPLACE "\"" "\\\"" local "${local}")
        set(local "\"${local}\"")
    endif()

    string(HEX "${domain}" hex)
    if(NOT hex MATCHES "^([0-7][0-9a-f])*$")
        find_program(TINTWELL_IDN2 idn2)
        if(NOT TINTWELL_IDN2)
            message(FATAL_ERROR "${refusal} its domain goes beyond ASCII, and idn2 (package idn2) is needed for its ASCII form")
        endif()
        execute_process(COMMAND ${TINTWELL_IDN2} --quiet -- "${domain}"
            OUTPUT_VARIABLE ascii OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
        if(failed)
            message(FATAL_ERROR "${refusal} its domain has no IDNA form")
        endif()
        set(domain "${ascii}")
    endif()
    set(label "[A-Za-z0-9]([-A-Za-z0-9]*[A-Za-z0-9])?")
    if(NOT domain MATCHES "^${label}(\\.${label})+$")
        message(FATAL_ERROR "${refusal} \"${domain}\" is no mail domain")
    endif()
    set(${out} "${local}@${domain}" PARENT_SCOPE)
endfunction()
