; squish.tpl: the announcement of fastecho.tpl, read from a Squish report
; area (squish/reports.sqd and .sqi, as the husky library wrote them), run as
; "quorvex fastecho:squish.tpl". The S before the path names a Squish base;
; the path has no extension. See quorvex(1).
;
; A line is "key: value": the value is everything after the first space.
; Lines starting with ; % or / are comments. Paths are relative to the
; directory quorvex runs in; on your system name the report area and your
; tosser's inbound instead, for example:
;   source: S/var/spool/ftn/reports
;   destination-dir: /var/spool/ftn/inbound

source: Ssquish/reports
destination-dir: out

; The packet comes from point 1 of this system and goes to the system itself.
; A tosser imports echomail only from a link of its echo area and files the
; rest as bad mail, so make the point such a link, allowed to send into the
; area: for crashmail a NODE line for 2:5020/9999.1 and the point on the
; area's EXPORT line (quorvex(1) shows the whole setup). The tosser then sends
; the digest on to the area's other links. A password set for the point in
; the tosser goes into destination-pkt-password.
destination-pkt-source: 2:5020/9999.1
destination-pkt-destination: 2:5020/9999
; destination-pkt-password: SECRET
destination-msg-area: NEW.AREAS
destination-msg-from-address: 2:5020/9999
destination-msg-from-name: Area Digest Robot
destination-msg-to-name: All
destination-msg-subject: New echo areas at @originaddress: @count
; The character set of the text, for readers that go by it; a TZUTC kludge
; with the local offset from UTC would be "destination-msg-tzutc: auto".
destination-msg-chrs: CP866 2

; The title: date and address, centred in a row of "=" as wide as the table.
header: Hello All!
header:
header: @assign @title  New echo areas at @originaddress, @curyear-@curmonth-@curday @nothing
header: @centerch @title 65 =
header: @title
header:
header: These echo areas were created here at the request of the systems named
header: beside them. Ask your uplink for any of them you want to read.
header:
header: @assign @rule ---------------------------------------- -----------------------
header:  Area tag                                 Created by
header:  @rule

; One row per area: the tag in a column of 40 characters (a longer tag is
; cut), then the system whose request created it.
item: @assign @tag @name
item: @pad @tag 40
item:  @tag @by

; FidoNet echomail ends in a tear line and an origin line; quorvex adds
; neither, so the footer does. Put your system's name in the origin.
footer:  @rule
footer:  New echo areas: @count
footer:
footer: --- Quorvex@os v@version
footer:  * Origin: Area digest robot (@originaddress)
