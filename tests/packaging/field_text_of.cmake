# Prints what one of packaging/field_text.cmake's functions makes of a value, for check_field_text.py.
#
#   cmake -DFIELD_TEXT=FILE -DFUNCTION=mailbox|https_address -DVALUE=TEXT [-DFILE_PATH=PATH] -P field_text_of.cmake
include(${FIELD_TEXT})
if(FUNCTION STREQUAL "mailbox")
    tintwell_mailbox(result "${VALUE}")
elseif(FUNCTION STREQUAL "https_address")
    tintwell_https_address(result "${VALUE}" "${FILE_PATH}")
else()
    message(FATAL_ERROR "unknown function ${FUNCTION}")
endif()
message("${result}")
