header: Hello All!
header:
item: @assign @tagcol @name
item: @pad @tagcol 26
item: @tagcol by @by
footer: --- Quorvex @version@os
