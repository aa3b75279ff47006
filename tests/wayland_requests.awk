# Reads a Wayland client's protocol log (WAYLAND_DEBUG=client) and reports,
# one "key=value" a line, what the client asked of the compositor for the
# last toplevel it made: its title, app id, size limits, window geometry, the
# opaque region of its surface and the size of the last buffer committed to
# it; "native=yes" once it bound xdg_wm_base, and any protocol error.
function field(list, n,   parts) { split(list, parts, ", "); return parts[n] }
/wl_display@1\.error\(/ { print "error=" $0 }
{
  at = index($0, " -> ")
  if (at == 0) next
  call = substr($0, at + 4)
  dot = index(call, "."); open = index(call, "(")
  if (dot == 0 || open < dot) next
  object = substr(call, 1, dot - 1)
  request = substr(call, dot + 1, open - dot - 1)
  args = substr(call, open + 1)
  sub(/\)[ \t\r]*$/, "", args)
}
request == "bind" && args ~ /"xdg_wm_base"/ { print "native=yes" }
request == "get_xdg_surface" {
  id = field(args, 1); sub(/^new id /, "", id)
  surface_of[id] = field(args, 2)
}
request == "get_toplevel" {
  toplevel = args; sub(/^new id /, "", toplevel)
  xdg_surface = object; surface = surface_of[object]
  print "toplevel=" toplevel
  print "title="; print "app_id="; print "min="; print "max="
  print "geometry="; print "opaque="; print "buffer="; pending = ""
}
request == "add" && object ~ /^wl_region@/ { region[object] = args }
request == "create_buffer" {
  id = field(args, 1); sub(/^new id /, "", id)
  size[id] = field(args, 3) "x" field(args, 4)
}
object == toplevel && request == "set_title" { print "title=" args }
object == toplevel && request == "set_app_id" { print "app_id=" args }
object == toplevel && request == "set_min_size" { print "min=" args }
object == toplevel && request == "set_max_size" { print "max=" args }
object == xdg_surface && request == "set_window_geometry" { print "geometry=" args }
object == surface && request == "set_opaque_region" { print "opaque=" region[args] }
object == surface && request == "attach" {
  id = field(args, 1)
  pending = (id in size) ? size[id] : "unknown"
}
object == surface && request == "commit" && pending != "" {
  print "buffer=" pending; pending = ""
}
