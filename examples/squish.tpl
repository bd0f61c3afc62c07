; New echo areas that FastEcho created by itself, read from a Squish area
; (squish/reports.sqd and .sqi, as the husky library wrote them), announced
; in one digest.
; Keys end in a colon and one space; a line starting with ; % or / is a comment.

source: Ssquish/reports
destination-dir: out
destination-pkt-source: 2:5020/9999
destination-pkt-destination: 2:5020/52
destination-pkt-password: ELKPWD
destination-msg-area: NEW.AREAS
destination-msg-from-address: 2:5020/9999
destination-msg-from-name: Area Digest Robot
destination-msg-to-name: All
destination-msg-subject: @count new echo area(s) at @originaddress

header: Hello All!
header:
header: These echo areas appeared at our hub on @curday.@curmonth.@curyear:
header:
header: @assign @rule ---------------------------------------------
header: @rule

; One line per area: the tag in a column of 26 characters, then the
; system whose request created it.
item: @assign @tagcol @name
item: @pad @tagcol 26
item: @tagcol by @by

footer: @rule
footer: Link them at your uplink if you want them too.
footer:
footer: --- Quorvex @version@os
footer:  * Origin: Area digest (@originaddress)
