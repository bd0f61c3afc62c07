# Runs the program on a fresh copy of examples/, so the demo can be repeated:
# the run marks the reports it digests and leaves a packet in out/.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
file(COPY ${EXAMPLES}/reports ${EXAMPLES}/squish ${EXAMPLES}/jam ${EXAMPLES}/fastecho.tpl ${EXAMPLES}/allfix.tpl
          ${EXAMPLES}/squish.tpl ${EXAMPLES}/jam.tpl DESTINATION ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR}/out)
# EMULATOR runs a program built for another system (Wine for Windows).
execute_process(COMMAND ${EMULATOR} ${PROGRAM} fastecho:fastecho.tpl allfix:allfix.tpl fastecho:squish.tpl allfix:jam.tpl
                WORKING_DIRECTORY ${WORKDIR} RESULT_VARIABLE exit_code)
message("")
message("exit code ${exit_code} (1: a packet was written); packets in ${WORKDIR}/out")
