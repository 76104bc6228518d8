"""Diagram texts shared by the diagram tests and the diagram benchmark."""

# One diagram of every kind, under its first word(s); a few kinds have a
# second spelling with drawing code of its own.
KINDS = [
    ("flowchart", "graph TD\n  A[Start] --> B{Choice}\n  B -->|yes| C[One]\n  B -->|no| D[Two]"),
    ("flowchart-lr", "flowchart LR\n  A --> B --> C"),
    ("sequence", "sequenceDiagram\n  Alice->>John: Hello John\n  John-->>Alice: Hi Alice"),
    ("class", "classDiagram\n  Animal <|-- Duck\n  Animal : +int age\n  Duck : +swim()"),
    ("class-v2", "classDiagram-v2\n  Shape <|-- Circle\n  Circle : +radius"),
    ("state", "stateDiagram\n  [*] --> Still\n  Still --> [*]"),
    ("state-v2", "stateDiagram-v2\n  [*] --> Still\n  Still --> Moving\n  Moving --> [*]"),
    ("entity-relationship", "erDiagram\n  CUSTOMER ||--o{ ORDER : places\n  ORDER ||--|{ LINE-ITEM : contains"),
    ("journey", "journey\n  title My working day\n  section Go to work\n    Make tea: 5: Me\n    Go upstairs: 3: Me"),
    ("gantt", "gantt\n  title A plan\n  dateFormat YYYY-MM-DD\n  section Work\n    First task :a1, 2024-01-01, 30d\n"
              "    Second task :after a1, 20d"),
    ("pie", 'pie title Pets\n  "Dogs" : 386\n  "Cats" : 85\n  "Rats" : 15'),
    ("quadrant", "quadrantChart\n  title Reach and engagement\n  x-axis Low Reach --> High Reach\n"
                 "  y-axis Low Engagement --> High Engagement\n  quadrant-1 Expand\n  quadrant-2 Promote\n"
                 "  quadrant-3 Re-evaluate\n  quadrant-4 Improve\n  Campaign A: [0.3, 0.6]\n  Campaign B: [0.45, 0.23]"),
    ("requirement", "requirementDiagram\n  requirement test_req {\n    id: 1\n    text: the test text.\n"
                    "    risk: high\n    verifymethod: test\n  }\n  element test_entity {\n    type: simulation\n  }\n"
                    "  test_entity - satisfies -> test_req"),
    ("git-graph", "gitGraph\n  commit\n  branch develop\n  checkout develop\n  commit\n  checkout main\n  merge develop"),
    ("c4", 'C4Context\n  title Banking\n  Person(customer, "Customer", "A customer of the bank")\n'
           '  System(bank, "Internet Banking", "Shows accounts")\n  Rel(customer, bank, "Uses")'),
    ("mind-map", "mindmap\n  root((Reader))\n    Rendering\n      Math\n      Diagrams\n    Live reload"),
    ("timeline", "timeline\n  title Releases\n  2023 : First draft\n  2024 : Diagrams : Math"),
    ("kanban", "kanban\n  todo[Todo]\n    one[Write the docs]\n  done[Done]\n    two[Draw the diagrams]"),
    ("sankey", "sankey-beta\n\nSolar,Grid,60\nWind,Grid,40\nGrid,Homes,70"),
    ("xy-chart", 'xychart-beta\n  title "Sales"\n  x-axis [jan, feb, mar]\n  y-axis "Revenue" 4000 --> 11000\n'
                 "  bar [5000, 6000, 7500]\n  line [5000, 6000, 7500]"),
    ("block", "block-beta\n  columns 3\n  a b c"),
    ("packet", 'packet-beta\n  0-15: "Source Port"\n  16-31: "Destination Port"'),
    ("radar", 'radar-beta\n  axis m["Math"], s["Science"], e["English"]\n  curve a["Alice"]{85, 90, 80}\n'
              '  curve b["Bob"]{70, 75, 85}'),
    ("architecture", "architecture-beta\n  group api(cloud)[API]\n  service db(database)[Database] in api\n"
                     "  service server(server)[Server] in api\n  db:L -- R:server"),
    ("treemap", 'treemap-beta\n"Fruit"\n    "Apples": 12\n    "Pears": 8\n"Vegetables"\n    "Beans": 5'),
    ("info", "info"),
]


def fence(text: str, info: str = "mermaid") -> str:
    return f"```{info}\n{text}\n```\n"
