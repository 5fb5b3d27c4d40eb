# cmake -DINPUT=FILE -DOUTPUT=FILE [-DGROFF=groff -DCOL=col] -P plain_text.cmake
#
# Writes INPUT as a plain text file with CR LF line ends, for readers on Windows. With GROFF and
# COL, INPUT is a manual page: it is formatted as plain ASCII (tables included) and the
# typewriter bold and underline are taken out, so the text reads as the manual page does.

if(GROFF)
  execute_process(
    COMMAND ${GROFF} -t -man -Tascii -P-c ${INPUT}
    COMMAND ${COL} -bx
    OUTPUT_VARIABLE text
    COMMAND_ERROR_IS_FATAL ANY)
else()
  file(READ ${INPUT} text)
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUTPUT} "${text}")
