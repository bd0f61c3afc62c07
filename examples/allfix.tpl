; allfix.tpl: one announcement of the file echoes that ALLFIX added by
; itself, run as "quorvex allfix:allfix.tpl". See quorvex(1).
;
; A line is "key: value": the value is everything after the first space.
; Lines starting with ; % or / are comments. Paths are relative to the
; directory quorvex runs in; on your system name the report area and your
; tosser's inbound instead, for example:
;   source: M/var/spool/ftn/reports
;   destination-dir: /var/spool/ftn/inbound

source: Mreports
destination-dir: out

; The packet comes from point 1 of this system and goes to the system itself.
; A tosser imports echomail only from a link of its echo area and files the
; rest as bad mail, so make the point such a link, allowed to send into the
; area: for crashmail a NODE line for 2:5020/9999.1 and the point on the
; area's EXPORT line (quorvex(1) shows the whole setup). The tosser then sends
; the digest on to the area's other links. A password set for the point in
; the tosser goes into destination-pkt-password.
; Run after fastecho.tpl in the same command, this template could leave out
; the keys that are the same: settings carry over from template to template.
destination-pkt-source: 2:5020/9999.1
destination-pkt-destination: 2:5020/9999
; destination-pkt-password: SECRET
destination-msg-area: NEW.FILEECHOES
destination-msg-from-address: 2:5020/9999
destination-msg-from-name: File Echo Robot
destination-msg-to-name: All
destination-msg-subject: New file echoes at @originaddress: @count
; The character set of the text, for readers that go by it; a TZUTC kludge
; with the local offset from UTC would be "destination-msg-tzutc: auto".
destination-msg-chrs: CP866 2

; The title: date and address, centred in a row of "=" as wide as the table.
header: Hello All!
header:
header: @assign @title  New file echoes at @originaddress, @curyear-@curmonth-@curday @nothing
header: @centerch @title 77 =
header: @title
header:
header: These file echoes were added here. Ask your uplink for any of them
header: you want to receive.
header:
header: @assign @rule -------------------- ---------- --------------------------------------------
header:  File echo            Group      Description
header:  @rule
; The links line starts under the Group column.
header: @assign @indent @nothing
header: @pad @indent 21

; Two rows per file echo: name, group and description in columns (the
; description cut to fit), then the systems linked to it.
item: @assign @echo @name
item: @pad @echo 20
item: @assign @grp @group
item: @pad @grp 10
item: @assign @desc @comment
item: @copy @desc 1 44
item:  @echo @grp @desc
item: @assign @links @systems
item: @copy @links 1 48
item: @indent Links: @links

; FidoNet echomail ends in a tear line and an origin line; quorvex adds
; neither, so the footer does. Put your system's name in the origin.
footer:  @rule
footer:  New file echoes: @count
footer:
footer: --- Quorvex@os v@version
footer:  * Origin: File echo robot (@originaddress)
