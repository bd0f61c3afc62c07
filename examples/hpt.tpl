; hpt.tpl: one announcement of the echo areas that hpt created by itself,
; run as "quorvex hpt:hpt.tpl". See quorvex(1).
;
; hpt posts a "Created new areas" report into the area that fidoconfig's
; ReportTo names (with "ReportRequester on" it names the link whose request
; created each area). Here that is the Squish area robots/robots, as the
; husky library wrote it; the S before the path names a Squish base.
;
; A line is "key: value": the value is everything after the first space.
; Lines starting with ; % or / are comments. Paths are relative to the
; directory quorvex runs in; on your system name the report area and your
; tosser's inbound instead, for example:
;   source: S/var/spool/ftn/msgbase/robots
;   destination-dir: /var/spool/ftn/inbound

source: Srobots/robots
destination-dir: out

; The packet comes from point 1 of this system and goes to the system itself.
; A tosser imports echomail only from a link of its echo area and files the
; rest as bad mail, so make the point such a link, allowed to send into the
; area: for hpt a Link with "Aka 2:5020/9999.1" listed on the area's
; EchoArea line (quorvex(1) shows the whole setup). The tosser then sends the
; digest on to the area's other links. A password set for the point in the
; tosser goes into destination-pkt-password.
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
header: @centerch @title 77 =
header: @title
header:
header: These echo areas were created here at the request of the systems named
header: beside them. Ask your uplink for any of them you want to read.
header:
header: @assign @rule ------------------------------------- ---------------- ---------------------
header:  Area tag                              Requested by     Forwarded to uplink
header:      Description
header:  @rule

; Two rows per area: the tag, the link whose request created it and the
; uplink the request went on to (either may be empty), then the
; description, cut to fit.
item: @assign @tag @name
item: @pad @tag 37
item: @assign @who @by
item: @pad @who 16
item: @assign @via @uplink
item:  @tag @who @via
item: @assign @desc @comment
item: @copy @desc 1 74
item:     @desc

; FidoNet echomail ends in a tear line and an origin line; quorvex adds
; neither, so the footer does. Put your system's name in the origin.
footer:  @rule
footer:  New echo areas: @count
footer:
footer: --- Quorvex@os v@version
footer:  * Origin: Area digest robot (@originaddress)
