# Makes the converter's man page from its --help: with help2man when it is
# given, otherwise by wrapping the text ourselves.
# Run with -DPROGRAM=... -DOUTPUT=... -DVERSION=... [-DHELP2MAN=...]
if(HELP2MAN)
  execute_process(COMMAND ${HELP2MAN} --no-info --no-discard-stderr --version-string=${VERSION}
                          "--name=convert pictures without opening the editor" --output=${OUTPUT} ${PROGRAM}
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "help2man failed: ${result}")
  endif()
  return()
endif()

execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE text RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed: ${result}")
endif()
# roff reads a backslash as an escape and a leading dot or quote as a request.
string(REPLACE "\\" "\\e" text "${text}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
string(TIMESTAMP today "%Y-%m-%d" UTC)
file(WRITE ${OUTPUT} ".TH PIXMARA-CONVERT 1 \"${today}\" \"pixmara-convert ${VERSION}\" \"User Commands\"
.SH NAME
pixmara-convert \\- convert pictures without opening the editor
.SH DESCRIPTION
.nf
${text}.fi
")
